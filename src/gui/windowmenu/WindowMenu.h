#pragma once

#include <QHash>
#include <QMenu>

namespace varnolt {

class NotifyingMenuItem;
class WindowMenuItem;
class WindowSystem;

// The "Window" menu of the menu bar: shows the items of a WindowMenuItem as actions (named
// after the items), keeps them in step with their items, and hands a chosen action to its
// item. The enabling pass is run by the menu bar (enableItems()) before the menu shows and
// before shortcuts are matched.
class WindowMenu : public QMenu
{
    Q_OBJECT

public:
    WindowMenu(WindowSystem &windows, QWidget *parent = nullptr);
    ~WindowMenu() override;

    WindowMenuItem &windowMenuItem() const { return *m_item; }

    void enableItems();

private:
    void addItem(NotifyingMenuItem *item);
    void removeItem(NotifyingMenuItem *item);
    void sync(const NotifyingMenuItem *item);

    WindowMenuItem *m_item;
    QHash<const NotifyingMenuItem *, QAction *> m_actions;
};

} // namespace varnolt
