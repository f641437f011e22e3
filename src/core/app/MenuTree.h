#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

#include <span>

namespace varnolt {

// What kind of item a row of the menu bar is. The three application-menu kinds are shown by
// the platform at its own places (on Linux: About and the checks in "Help", Preferences in
// Edit, Quit in File).
enum class MenuItemKind {
    Menu,        // a top-level menu
    Submenu,     // a submenu parent inside a menu
    Command,     // a plain item (MenuItem)
    Separator,   // a plain item captioned "-"
    Quit,        // QuitMenuItem
    Prefs,       // PrefsMenuItem
    AppleMenu,   // AppleMenuItem: a command or separator of the application menu
    WindowMenu,  // WindowMenuItem: the Window menu with its own fixed items
};

// One row of the menu bar, in build order: a parent always comes before its first child.
struct MenuTreeItem
{
    QStringView name;    // unique in the whole tree, separators included
    QStringView parent;  // the parent item's name; empty for a top-level menu
    QStringView caption; // "-" for a separator
    QChar shortcut;      // Ctrl + this character; null when none
    bool autoEnable;     // enabled at every enabling pass without a rule
    MenuItemKind kind;

    bool isSeparator() const { return caption == u"-"; }
    // Items that hold children: the top-level menus, submenu parents and the Window menu.
    bool isMenu() const
    {
        return kind == MenuItemKind::Menu || kind == MenuItemKind::Submenu
            || kind == MenuItemKind::WindowMenu;
    }
};

// The whole menu bar as one table, built once by the menu-bar class.
namespace MenuTree {

// Every item in build order: each top-level menu followed by its items (a submenu's items
// right after their parent row), the Window menu last, then the application-menu group that
// the tree keeps under the Window menu.
std::span<const MenuTreeItem> items();

// The row of an item, or nullptr when no item has that name.
const MenuTreeItem *find(QStringView name);

// The direct children of an item in build order (of the bar itself for an empty name).
QList<const MenuTreeItem *> children(QStringView parent);

// Where the item stands in the Linux menu bar: the application-menu group goes into the
// "Help" menu (ApplicationMenuName); every other item stays under its parent.
QStringView linuxParent(const MenuTreeItem &item);

// Name and caption of the Linux menu that holds the application-menu group.
inline constexpr QStringView ApplicationMenuName = u"ApplicationMenu";
inline constexpr QStringView ApplicationMenuCaption = u"Help";

} // namespace MenuTree
} // namespace varnolt
