/*
 * Turns the menu tree and two fixed name lists into menu item changes that carry no widget code.
 * startOfPass derives one change per enableable entry from MenuTree's AutoEnable flags.
 * EnableMenuItems returns a fixed list that depends only on whether Option is held. Its changes
 * are meant to be applied after startOfPass's, so a name in both lists ends up enabled.
 */
#include "core/app/AppMenuRules.h"

#include "core/app/MenuTree.h"

namespace varnolt::AppMenuRules {

namespace {

// Enabled by every pass, in this order.
constexpr QStringView AlwaysEnabled[] = {
    u"AppleAboutThisApp",
    u"FileOpen",
    u"FilePrint",
    u"FileSave",
    u"EditPreferences",
    u"ViewThisWeek",
    u"ViewNextWeek",
    u"ViewDarkHorse",
    u"ViewDCComics",
    u"ViewImage",
    u"ViewMarvel",
    u"ViewWizard",
    u"ViewOthers",
    u"ViewMagazines",
    u"ViewRelated",
    u"ToolsComicFavorites",
    u"ComicFavoritesManagementAddTitleToFavorites",
    u"ComicFavoritesManagementExcludeTitlefromFavorites",
    u"ComicFavoritesManagementOpenFavoritesManager",
    u"ComicFavoritesSelectAllFavorites",
    u"AppleCheckforUpdates",
    u"AppleCheckforDataFileUpdates",
    u"ToolsEmailSelections",
    u"ToolsExportOptions",
    u"AppleCheckDataFileStatus",
    u"ToolsShowSelectionSummary",
    u"ToolsFind",
    u"ExportOptionsExportSelectionstoiCal",
    u"ExportOptionsExportInclusionsList",
    u"ExportOptionsExportExclusionsList",
    u"ToolsImportItems",
    u"ImportItemsImportInclusionsList",
    u"ImportItemsImportExclusionsList",
};

// Enabled by every pass after AlwaysEnabled and the force-update pair.
constexpr QStringView LinksEnabled[] = {
    u"LinksEmailTobrin",
    u"LinksAppHome",
    u"LinksDarkHorseComics",
    u"LinksDCComics",
    u"LinksDiamondComics",
    u"LinksImageComics",
    u"LinksMarvelComics",
    u"LinksTopCowProductions",
    u"LinksVertigoComics",
    u"LinksComicsGuaranty",
    u"LinksComicsPriceGuide",
    u"LinksGrandComicBookDatabase",
};

} // namespace

// Produces one change per tree entry, in table order. Separators, top-level menus and the Window
// menu parent are skipped.
QList<MenuItemChange> startOfPass()
{
    QList<MenuItemChange> changes;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (item.isSeparator() || item.kind == MenuItemKind::Menu
            || item.kind == MenuItemKind::WindowMenu)
            continue;
        // Sets enabled straight from AutoEnable and leaves visibility unset. For example, FileQuit
        // (AutoEnable true) is enabled, while FileOpen (false) is disabled here until
        // EnableMenuItems enables it again.
        changes.append({item.name, item.autoEnable, std::nullopt});
    }
    return changes;
}

// The output does not depend on whether a week is loaded; only optionDown changes it.
QList<MenuItemChange> EnableMenuItems(bool optionDown)
{
    QList<MenuItemChange> changes;
    for (QStringView name : AlwaysEnabled)
        changes.append({name, true, std::nullopt});
    // Enabled and visible both follow optionDown. With the key up the command is disabled and
    // hidden; with it down, it is enabled and shown.
    changes.append({u"ToolsForceUpdateDataFiles", optionDown, optionDown});
    // Only the visibility of the separator is set; its enabled state is left as startOfPass leaves
    // it.
    changes.append({u"ForceSpacer", std::nullopt, optionDown});
    for (QStringView name : LinksEnabled)
        changes.append({name, true, std::nullopt});
    return changes;
}

} // namespace varnolt::AppMenuRules
