#pragma once

#include "gui/widgets/AlertSheet.h"

#include <QCloseEvent>
#include <QDialog>

#include <utility>

namespace varnolt {

class UpdatesCommands;

// What every update window shares, on top of its kind of window (the alert, or a plain dialog
// for the status notes). Every way of closing one (its buttons, Escape, the owner) goes
// through close(): the window is marked closing at once, so the owner's accessor makes a new
// window instead of handing out the dying one, and abandon() drops the window's request, so
// none of its handlers runs afterwards. The window deletes itself.
template <class Window>
class UpdateWindow : public Window
{
public:
    template <class... Args>
    explicit UpdateWindow(UpdatesCommands &owner, Args &&...args)
        : Window(std::forward<Args>(args)...)
        , m_owner(owner)
    {
    }

    bool isClosing() const { return m_closing; }

protected:
    // Drops the window's network job; called once, as the window closes.
    virtual void abandon() {}

    void closeEvent(QCloseEvent *event) override
    {
        if (!m_closing) {
            m_closing = true;
            abandon();
        }
        event->accept();
    }
    void reject() override { this->close(); }

    UpdatesCommands &m_owner;

private:
    bool m_closing = false;
};

// The update alerts: the program's alert as a movable-modal window of its own, centred on
// the main screen, with the size it was designed with.
class UpdateDialog : public UpdateWindow<AlertSheet>
{
    Q_OBJECT

public:
    UpdateDialog(UpdatesCommands &owner, const QString &objectName, QSize size,
                 const QString &headingName, const QString &messageName);
};

} // namespace varnolt
