#pragma once

#include <QStringView>

#include <functional>

class QAction;
class QWidget;

namespace varnolt {

// The menu bar as the subsystems see it: items named as in the menu table (FileSave,
// ViewThisWeek, ...), each reaching its handler one way, through this registry. Every GUI
// subsystem binds its own items at start-up, in a registerCommands() of its own folder; an
// item that no subsystem binds only beeps when chosen. The program's menu bar (Menu)
// implements it.
class CommandRegistry
{
public:
    using Handler = std::function<void()>;
    using Enabler = std::function<bool()>;

    virtual ~CommandRegistry() = default;

    // The item's handler, run when it is chosen whichever window is in front. An item has one
    // handler, bound by the subsystem that owns the command. enabled, when given, is the
    // item's enable rule: every enabling pass (before a menu opens and before a shortcut is
    // matched) enables the item exactly when it returns true. Without it the application's
    // rule (AppMenuRules) decides.
    virtual void bind(QStringView name, Handler handler, Enabler enabled = {}) = 0;

    // A window's own handler of an item (the Edit items of a window with a list, ...): the
    // item is enabled while that window is the active window (and enabled() says so, when
    // given), and runs the handler then.
    virtual void bindWindowHandler(QWidget *window, QStringView name, Handler handler,
                                   Enabler enabled = {}) = 0;

    // Gives a window its entry in the Window menu (with Zoom and Minimize).
    virtual void registerWindow(QWidget *window) = 0;

    // The item of that name (its QAction), or nullptr; for a command whose caption changes.
    virtual QAction *item(QStringView name) const = 0;
};

} // namespace varnolt
