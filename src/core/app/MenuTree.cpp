/*
 * Holds the whole menu bar as one static table and answers lookups on it by name. Each entry names
 * its parent by that parent's own name: top-level menus, commands, separators (caption "-"),
 * submenu parents, the Quit and Preferences commands, the Window menu and the entries of kind
 * AppleMenu. Entries link to each other only through these names, so renaming an entry means
 * renaming every parent field that refers to it, along with the names that AppMenuRules and
 * AppLinks compare against. The table has static storage, so the pointers returned by find and
 * children stay valid for the whole run. The AutoEnable column feeds AppMenuRules::startOfPass,
 * and the kind column decides where linuxParent places an entry.
 */
#include "core/app/MenuTree.h"

#include <array>

namespace varnolt::MenuTree {

namespace {

using K = MenuItemKind;
// A default QChar is the null character; it marks entries without a Ctrl shortcut. Set entries use
// their character, so FileOpen's 'O' means Ctrl+O.
constexpr QChar None;

// The menu bar: name, parent, caption, Ctrl+ shortcut, AutoEnable, kind.
const std::array<MenuTreeItem, 72> Items = {{
    {u"UntitledMenu13", u"", u"File", None, false, K::Menu},
    {u"FileOpen", u"UntitledMenu13", u"Open Archives", u'O', false, K::Command},
    {u"FileSave", u"UntitledMenu13", u"Save", u'S', false, K::Command},
    {u"UntitledMenu14", u"UntitledMenu13", u"-", None, false, K::Separator},
    {u"FilePrint", u"UntitledMenu13", u"Print", u'P', false, K::Command},
    {u"FileQuit", u"UntitledMenu13", u"Quit", u'Q', true, K::Quit},

    {u"UntitledMenu10", u"", u"Edit", None, false, K::Menu},
    {u"EditUndo", u"UntitledMenu10", u"Undo", u'Z', false, K::Command},
    {u"UntitledMenu12", u"UntitledMenu10", u"-", None, false, K::Separator},
    {u"EditCut", u"UntitledMenu10", u"Cut", u'X', false, K::Command},
    {u"EditCopy", u"UntitledMenu10", u"Copy", u'C', false, K::Command},
    {u"EditPaste", u"UntitledMenu10", u"Paste", u'V', false, K::Command},
    {u"EditClear", u"UntitledMenu10", u"Clear", None, false, K::Command},
    {u"UntitledMenu11", u"UntitledMenu10", u"-", None, false, K::Separator},
    {u"EditSelectAll", u"UntitledMenu10", u"Select All", u'A', false, K::Command},
    {u"EditPreferences", u"UntitledMenu10", u"Preferences", u',', false, K::Prefs},

    {u"UntitledMenu8", u"", u"View", None, false, K::Menu},
    {u"ViewDarkHorse", u"UntitledMenu8", u"Dark Horse", u'1', false, K::Command},
    {u"ViewDCComics", u"UntitledMenu8", u"DC Comics", u'2', false, K::Command},
    {u"ViewImage", u"UntitledMenu8", u"Image", u'3', false, K::Command},
    {u"ViewMarvel", u"UntitledMenu8", u"Marvel", u'4', false, K::Command},
    {u"ViewOthers", u"UntitledMenu8", u"Others", u'5', false, K::Command},
    {u"ViewWizard", u"UntitledMenu8", u"Wizard", u'6', false, K::Command},
    {u"ViewMagazines", u"UntitledMenu8", u"Magazines", u'7', false, K::Command},
    {u"ViewRelated", u"UntitledMenu8", u"Related", u'8', false, K::Command},
    {u"UntitledMenu9", u"UntitledMenu8", u"-", None, false, K::Separator},
    {u"ViewThisWeek", u"UntitledMenu8", u"This Week", None, false, K::Command},
    {u"ViewNextWeek", u"UntitledMenu8", u"Next Week", None, false, K::Command},

    {u"UntitledMenu3", u"", u"Tools", None, false, K::Menu},
    {u"ToolsFind", u"UntitledMenu3", u"Find Title...", u'F', false, K::Command},
    {u"ToolsShowSelectionSummary", u"UntitledMenu3", u"Show Selection Summary", u'T', false,
     K::Command},
    {u"UntitledMenu7", u"UntitledMenu3", u"-", None, false, K::Separator},
    {u"ToolsComicFavorites", u"UntitledMenu3", u"Comic Favorites Management", None, false,
     K::Submenu},
    {u"ComicFavoritesManagementOpenFavoritesManager", u"ToolsComicFavorites",
     u"Open Favorites Manager...", None, false, K::Command},
    {u"UntitledMenu6", u"ToolsComicFavorites", u"-", None, false, K::Separator},
    {u"ComicFavoritesSelectAllFavorites", u"ToolsComicFavorites", u"Select All Favorites", u'=',
     false, K::Command},
    {u"ComicFavoritesManagementAddTitleToFavorites", u"ToolsComicFavorites",
     u"Add Title to Favorites", u'D', false, K::Command},
    {u"ComicFavoritesManagementExcludeTitlefromFavorites", u"ToolsComicFavorites",
     u"Exclude Title from Favorites", u'E', false, K::Command},
    {u"UntitledMenu5", u"UntitledMenu3", u"-", None, false, K::Separator},
    {u"ToolsExportOptions", u"UntitledMenu3", u"Export Options", None, false, K::Submenu},
    {u"ExportOptionsExportSelectionstoiCal", u"ToolsExportOptions", u"Export Selections to iCal...",
     None, false, K::Command},
    {u"UntitledMenu4", u"ToolsExportOptions", u"-", None, false, K::Separator},
    {u"ExportOptionsExportInclusionsList", u"ToolsExportOptions", u"Export Favorites List...", None,
     false, K::Command},
    {u"ExportOptionsExportExclusionsList", u"ToolsExportOptions", u"Export Exclusions List...",
     None, false, K::Command},
    {u"ToolsImportItems", u"UntitledMenu3", u"Import Items", None, false, K::Submenu},
    {u"ImportItemsImportInclusionsList", u"ToolsImportItems", u"Import Favorites List...", None,
     false, K::Command},
    {u"ImportItemsImportExclusionsList", u"ToolsImportItems", u"Import Exclusions List...", None,
     false, K::Command},
    {u"ToolsEmailSelections", u"UntitledMenu3", u"Email Selections...", None, false, K::Command},
    {u"ForceSpacer", u"UntitledMenu3", u"-", None, false, K::Separator},
    {u"ToolsForceUpdateDataFiles", u"UntitledMenu3", u"Force Update Data Files...", None, false,
     K::Command},

    {u"UntitledMenu0", u"", u"Links", None, false, K::Menu},
    {u"LinksAppHome", u"UntitledMenu0", u"Varnolt Home...", None, false, K::Command},
    {u"LinksEmailTobrin", u"UntitledMenu0", u"Email Tobrin...", None, false, K::Command},
    {u"UntitledMenu2", u"UntitledMenu0", u"-", None, false, K::Separator},
    {u"LinksDarkHorseComics", u"UntitledMenu0", u"Dark Horse Comics", None, false, K::Command},
    {u"LinksDCComics", u"UntitledMenu0", u"DC Comics", None, false, K::Command},
    {u"LinksImageComics", u"UntitledMenu0", u"Image Comics", None, false, K::Command},
    {u"LinksMarvelComics", u"UntitledMenu0", u"Marvel Comics", None, false, K::Command},
    {u"LinksTopCowProductions", u"UntitledMenu0", u"Top Cow Productions", None, false, K::Command},
    {u"LinksVertigoComics", u"UntitledMenu0", u"Vertigo Comics", None, false, K::Command},
    {u"UntitledMenu1", u"UntitledMenu0", u"-", None, false, K::Separator},
    {u"LinksComicsGuaranty", u"UntitledMenu0", u"Comics Guaranty, LLC.", None, false, K::Command},
    {u"LinksComicsPriceGuide", u"UntitledMenu0", u"Comics Price Guide", None, false, K::Command},
    {u"LinksDiamondComics", u"UntitledMenu0", u"Diamond Comic Distributors", None, false,
     K::Command},
    {u"LinksGrandComicBookDatabase", u"UntitledMenu0", u"Grand Comic Book Database", None, false,
     K::Command},

    {u"WindowMenu", u"", u"Window", None, false, K::WindowMenu},
    {u"AppleAboutThisApp", u"WindowMenu", u"About Varnolt\u2026", None, false, K::AppleMenu},
    {u"UntitledMenu17", u"WindowMenu", u"-", None, false, K::AppleMenu},
    {u"AppleCheckforUpdates", u"WindowMenu", u"Check for Program Updates...", None, true,
     K::AppleMenu},
    {u"AppleCheckforDataFileUpdates", u"WindowMenu", u"Check for Data File Updates...", None, true,
     K::AppleMenu},
    {u"AppleCheckDataFileStatus", u"WindowMenu", u"Check Data File Status...", None, true,
     K::AppleMenu},
    {u"UntitledMenu16", u"WindowMenu", u"-", None, true, K::AppleMenu},
}};

} // namespace

// Exposes the table read-only and in table order; AppMenuRules walks it in this order to build its
// changes.
std::span<const MenuTreeItem> items()
{
    return Items;
}

// Returns a pointer into the static table, or nullptr when no entry has this exact, case-sensitive
// name. Callers must check for null before dereferencing.
const MenuTreeItem *find(QStringView name)
{
    // Linear scan over the table.
    for (const MenuTreeItem &item : Items) {
        // If two entries shared a name, the earlier one would be returned.
        if (item.name == name)
            return &item;
    }
    // Reached only for unknown names.
    return nullptr;
}

// Collects every entry whose parent field equals the given name, in table order. Separators are
// included, so a menu built from this list keeps its dividers where the table puts them.
QList<const MenuTreeItem *> children(QStringView parent)
{
    // Returned by value; the pointers inside refer to the static table.
    QList<const MenuTreeItem *> result;
    for (const MenuTreeItem &item : Items) {
        // Exact comparison, so only direct children match. For example, children(u"UntitledMenu3")
        // gives the Tools commands and the ToolsComicFavorites parent, but not that submenu's own
        // items.
        if (item.parent == parent)
            result << &item;
    }
    // An empty list means the name has no children, including a name that is not in the table.
    return result;
}

// Moves each AppleMenu entry under ApplicationMenuName and leaves every other kind under its table
// parent. For example, AppleCheckforUpdates leaves WindowMenu, while FileOpen stays under
// UntitledMenu13.
QStringView linuxParent(const MenuTreeItem &item)
{
    // The choice depends on kind alone, so an AppleMenu separator such as UntitledMenu17 moves
    // along with its commands.
    return item.kind == MenuItemKind::AppleMenu ? ApplicationMenuName : item.parent;
}

} // namespace varnolt::MenuTree
