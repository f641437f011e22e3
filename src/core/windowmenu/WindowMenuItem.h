#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace varnolt {

class BringAllToFrontMenuHandler;
class MenuHandler;
class NotifyingMenuItem;
class PlatformWindow;
class WindowSystem;

// The Window menu: "Zoom Window", "Minimize Window" (Ctrl+M), a separator, "Bring All To
// Front", a separator, then one entry per registered window. Each registered window brings
// its own Zoom and Minimize handlers and its entry, so one Zoom item serves whichever
// registered window is in front. The menu owns its items and every handler it creates.
//
// Widget-free: the menu bar shows the items through actions that follow itemAppended() and
// itemRemoved(), and runs EnableMenu() before the menu shows.
class WindowMenuItem : public QObject
{
    Q_OBJECT

public:
    explicit WindowMenuItem(WindowSystem &windows, QObject *parent = nullptr);
    ~WindowMenuItem() override;

    // The items in menu order.
    const QList<NotifyingMenuItem *> &items() const { return m_items; }
    NotifyingMenuItem *child(const QString &name) const;

    // The three fixed items that handlers attach to.
    // Ensure: the child of that name exists (it is a NotifyingMenuItem by construction).
    NotifyingMenuItem *WindowZoomWindow() const;
    NotifyingMenuItem *WindowMinimizeWindow() const;
    NotifyingMenuItem *WindowBringAllToFront() const;

    // Require: window not null. Registers the window once: a Zoom and a Minimize handler and
    // a new last entry "Window<entry number>" captioned with the first 31 characters of its
    // title. A second call for the same window changes nothing.
    void AddWindowToMenu(PlatformWindow *window);
    // Require: window not null. Removes the window's entry and handlers; an unregistered
    // window changes nothing. Registering it again starts afresh (not zoomed).
    void RemoveWindowFromMenu(PlatformWindow *window);
    bool isRegistered(const PlatformWindow *window) const;

    // The enabling pass over every item of the menu.
    void EnableMenu();

    static QString entryName(const PlatformWindow &window);

Q_SIGNALS:
    void itemAppended(NotifyingMenuItem *item);
    // Emitted just before the item is deleted.
    void itemRemoved(NotifyingMenuItem *item);

private:
    // For one registered window: each item with the handler registered on it for the window.
    using HandlerMap = std::vector<std::pair<NotifyingMenuItem *, std::unique_ptr<MenuHandler>>>;

    NotifyingMenuItem *appendItem(const QString &name, const QString &text);
    NotifyingMenuItem *fixedItem(const QString &name) const;
    HandlerMap *handlersOf(const PlatformWindow *window);

    WindowSystem &m_windows;
    QList<NotifyingMenuItem *> m_items;
    std::unique_ptr<BringAllToFrontMenuHandler> m_bringAllToFront;
    std::vector<std::pair<PlatformWindow *, HandlerMap>> m_windowHandlerMap;
};

} // namespace varnolt
