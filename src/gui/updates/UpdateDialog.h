#pragma once

#include <QDialog>

namespace varnolt {

class UpdatesCommands;

// Base of the update windows. Every way of closing one (its buttons, Escape, the owner)
// goes through close(): the window is marked closing at once, so the owner's accessor makes a
// new window instead of handing out the dying one, and abandon() drops the window's request,
// so none of its handlers runs afterwards. The window deletes itself.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateDialog(UpdatesCommands &owner);

    bool isClosing() const { return m_closing; }

protected:
    // Drops the window's network job; called once, as the window closes.
    virtual void abandon() {}

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    UpdatesCommands &m_owner;

private:
    bool m_closing = false;
};

} // namespace varnolt
