#pragma once

#include <QList>
#include <QStringView>

#include <optional>

namespace varnolt {

// One change that an enabling pass makes to a menu item; an unset field stays as it is.
struct MenuItemChange
{
    QStringView name;
    std::optional<bool> enabled;
    std::optional<bool> visible;
};

// The application object's rules for the menu bar, without widgets.
namespace AppMenuRules {

// What the platform does at the start of every enabling pass: each command and submenu parent
// of the tree is disabled unless its AutoEnable is set, which enables it. Top-level menus,
// separators and the Window menu's own items are left alone.
QList<MenuItemChange> startOfPass();

// App.EnableMenuItems: the application's rule, run after startOfPass(). It enables the
// commands it knows unconditionally (with or without a week loaded) and shows the force-update
// command and its separator only while the Option (Alt) key is down. It leaves alone FileQuit,
// the Edit items other than Preferences, the top-level menus and the Window menu.
QList<MenuItemChange> EnableMenuItems(bool optionDown);

} // namespace AppMenuRules
} // namespace varnolt
