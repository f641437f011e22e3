#pragma once

#include "gui/platform/CommandRegistry.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QStringView>

#include <functional>
#include <memory>

namespace varnolt {

class QtWindowSystem;
class WindowMenu;

// The program's menu bar, built once from the menu table (core/app/MenuTree): every item is
// an action whose objectName is the item's name (separators, submenu parents and menus too),
// with its caption and its Ctrl shortcut. The application-menu group (About and the three
// checks) stands in a "Help" menu. The Window menu is a WindowMenu.
//
// Commands reach the items by name (CommandRegistry): each subsystem binds its handlers with
// bind(), a window binds its own with bindWindowHandler() and gets the item while it is the
// active window. Before a menu opens and before a Ctrl or Alt shortcut is matched, the
// enabling pass (EnableMenuItems) sets every item's state. Shortcuts work from every window
// of the program, as the commands of a menu bar shared by all windows do.
class Menu : public QMenuBar, public CommandRegistry
{
    Q_OBJECT

public:
    using ModifierQuery = std::function<Qt::KeyboardModifiers()>;

    explicit Menu(QWidget *parent = nullptr);
    ~Menu() override;

    // The item of that name at any depth, or nullptr.
    QAction *item(QStringView name) const override;
    // Whether an enabled, shown item (the Window menu's too) has keys as its shortcut.
    bool hasEnabledShortcut(const QKeySequence &keys) const;
    // The menu of a top-level menu or submenu parent by its item name, or nullptr.
    QMenu *menu(QStringView name) const;
    WindowMenu &windowMenu() const { return *m_windowMenu; }

    void bind(QStringView name, Handler handler, Enabler enabled = {}) override;
    bool isBound(QStringView name) const { return m_handlers.contains(name.toString()); }
    void bindWindowHandler(QWidget *window, QStringView name, Handler handler,
                           Enabler enabled = {}) override;
    void registerWindow(QWidget *window) override;

    // What an item that nothing handles does when chosen (the program beeps); nothing by
    // default.
    void setUnboundHandler(Handler handler) { m_unbound = std::move(handler); }

    // Where the Option (Alt) key state comes from; the keyboard by default.
    void setModifierQuery(ModifierQuery query) { m_modifiers = std::move(query); }

    // App.EnableMenuItems and the passes of the windows and the Window menu.
    void EnableMenuItems();

private:
    struct Binding
    {
        Handler handler;
        Enabler enabled;
    };
    struct WindowBinding
    {
        QPointer<QWidget> window;
        Handler handler;
        Enabler enabled;
    };

    void build();
    void dispatch(const QString &name);
    const WindowBinding *activeWindowBinding(const QString &name) const;

    std::unique_ptr<QtWindowSystem> m_windowSystem;
    WindowMenu *m_windowMenu = nullptr;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, Binding> m_handlers;
    Handler m_unbound;
    QHash<QString, QList<WindowBinding>> m_windowBindings;
    ModifierQuery m_modifiers;
};

} // namespace varnolt
