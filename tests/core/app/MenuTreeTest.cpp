#include "core/app/MenuTree.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

TEST(MenuTree, HoldsSeventyTwoUniquelyNamedItemsOfTheRightSorts)
{
    const auto items = MenuTree::items();
    ASSERT_EQ(items.size(), 72u);

    QSet<QString> names;
    int menus = 0, submenus = 0, separators = 0, commands = 0;
    for (const MenuTreeItem &item : items) {
        EXPECT_FALSE(item.name.isEmpty());
        EXPECT_FALSE(names.contains(str(item.name))) << "duplicate name " << str(item.name).toStdString();
        names.insert(str(item.name));
        EXPECT_EQ(MenuTree::find(item.name), &item);
        if (item.kind == MenuItemKind::Menu || item.kind == MenuItemKind::WindowMenu)
            ++menus;
        else if (item.kind == MenuItemKind::Submenu)
            ++submenus;
        else if (item.isSeparator())
            ++separators;
        else
            ++commands;
    }
    EXPECT_EQ(menus, 6);
    EXPECT_EQ(submenus, 3);
    EXPECT_EQ(separators, 13);
    EXPECT_EQ(commands, 50);
    EXPECT_EQ(MenuTree::find(u"NoSuchItem"), nullptr);
}

TEST(MenuTree, TopLevelMenusInBarOrderAndParentsBeforeChildren)
{
    QStringList topNames, topCaptions;
    for (const MenuTreeItem *item : MenuTree::children(u"")) {
        topNames << str(item->name);
        topCaptions << str(item->caption);
    }
    EXPECT_EQ(topNames, (QStringList{"UntitledMenu13", "UntitledMenu10", "UntitledMenu8",
                                     "UntitledMenu3", "UntitledMenu0", "WindowMenu"}));
    EXPECT_EQ(topCaptions, (QStringList{"File", "Edit", "View", "Tools", "Links", "Window"}));

    QSet<QString> seen;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (!item.parent.isEmpty()) {
            EXPECT_TRUE(seen.contains(str(item.parent)))
                << str(item.name).toStdString() << " comes before its parent";
            const MenuTreeItem *parent = MenuTree::find(item.parent);
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(parent->isMenu()) << str(item.name).toStdString();
        }
        seen.insert(str(item.name));
    }

    QStringList submenuItems;
    for (const MenuTreeItem *item : MenuTree::children(u"ToolsImportItems"))
        submenuItems << str(item->name);
    EXPECT_EQ(submenuItems,
              (QStringList{"ImportItemsImportInclusionsList", "ImportItemsImportExclusionsList"}));
}

TEST(MenuTree, SeparatorsAndMenusAreUntitledMenusExceptTheTwoNamedOnes)
{
    for (const MenuTreeItem &item : MenuTree::items()) {
        const bool untitled = item.name.startsWith(u"UntitledMenu");
        if (item.isSeparator()) {
            EXPECT_TRUE(untitled || item.name == u"ForceSpacer") << str(item.name).toStdString();
            EXPECT_TRUE(item.shortcut.isNull());
        } else if (item.kind == MenuItemKind::Menu) {
            EXPECT_TRUE(untitled) << str(item.name).toStdString();
        } else {
            EXPECT_FALSE(untitled) << str(item.name).toStdString();
        }
    }
    EXPECT_EQ(MenuTree::find(u"WindowMenu")->kind, MenuItemKind::WindowMenu);
    EXPECT_EQ(MenuTree::find(u"FileQuit")->kind, MenuItemKind::Quit);
    EXPECT_EQ(MenuTree::find(u"EditPreferences")->kind, MenuItemKind::Prefs);
}

TEST(MenuTree, ShortcutsAreExactlyTheseCtrlKeys)
{
    const QHash<QString, QChar> expected = {
        {"FileOpen", 'O'},       {"FileSave", 'S'},       {"FilePrint", 'P'},
        {"FileQuit", 'Q'},       {"EditUndo", 'Z'},       {"EditCut", 'X'},
        {"EditCopy", 'C'},       {"EditPaste", 'V'},      {"EditSelectAll", 'A'},
        {"EditPreferences", ','}, {"ViewDarkHorse", '1'}, {"ViewDCComics", '2'},
        {"ViewImage", '3'},      {"ViewMarvel", '4'},     {"ViewOthers", '5'},
        {"ViewWizard", '6'},     {"ViewMagazines", '7'},  {"ViewRelated", '8'},
        {"ToolsFind", 'F'},      {"ToolsShowSelectionSummary", 'T'},
        {"ComicFavoritesSelectAllFavorites", '='},
        {"ComicFavoritesManagementAddTitleToFavorites", 'D'},
        {"ComicFavoritesManagementExcludeTitlefromFavorites", 'E'},
    };
    QHash<QString, QChar> actual;
    QSet<QChar> keys;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (item.shortcut.isNull())
            continue;
        actual.insert(str(item.name), item.shortcut);
        EXPECT_FALSE(keys.contains(item.shortcut)) << "two items share Ctrl+" << QString(item.shortcut).toStdString();
        keys.insert(item.shortcut);
    }
    EXPECT_EQ(actual, expected);
    // Ctrl+M belongs to the Window menu's Minimize item, so no tree item may take it.
    EXPECT_FALSE(keys.contains(u'M'));
}

TEST(MenuTree, EllipsesAreThreeFullStopsExceptAbout)
{
    const QSet<QString> withDots = {
        "Find Title...",
        "Open Favorites Manager...",
        "Export Selections to iCal...",
        "Export Favorites List...",
        "Export Exclusions List...",
        "Import Favorites List...",
        "Import Exclusions List...",
        "Email Selections...",
        "Force Update Data Files...",
        "Varnolt Home...",
        "Email Tobrin...",
        "Check for Program Updates...",
        "Check for Data File Updates...",
        "Check Data File Status...",
    };
    QSet<QString> found;
    for (const MenuTreeItem &item : MenuTree::items()) {
        const QString caption = str(item.caption);
        if (caption.endsWith(QStringLiteral("...")))
            found.insert(caption);
        if (item.name != u"AppleAboutThisApp") {
            EXPECT_FALSE(caption.contains(QChar(0x2026))) << caption.toStdString();
        }
    }
    EXPECT_EQ(found, withDots);

    const QString about = str(MenuTree::find(u"AppleAboutThisApp")->caption);
    EXPECT_EQ(about, QStringLiteral("About Varnolt") + QChar(0x2026));
    EXPECT_EQ(str(MenuTree::find(u"EditPreferences")->caption), QStringLiteral("Preferences"));
    EXPECT_EQ(str(MenuTree::find(u"ToolsShowSelectionSummary")->caption),
              QStringLiteral("Show Selection Summary"));
}

TEST(MenuTree, OnlyQuitTheChecksAndTheirLastSeparatorAutoEnable)
{
    QSet<QString> autoEnabled;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (item.autoEnable)
            autoEnabled.insert(str(item.name));
    }
    EXPECT_EQ(autoEnabled, (QSet<QString>{"FileQuit", "AppleCheckforUpdates",
                                          "AppleCheckforDataFileUpdates",
                                          "AppleCheckDataFileStatus", "UntitledMenu16"}));
}

TEST(MenuTree, ApplicationGroupMovesToTheHelpMenuOnLinux)
{
    QStringList group;
    for (const MenuTreeItem *item : MenuTree::children(u"WindowMenu")) {
        EXPECT_EQ(item->kind, MenuItemKind::AppleMenu);
        EXPECT_EQ(MenuTree::linuxParent(*item), MenuTree::ApplicationMenuName);
        group << str(item->name);
    }
    EXPECT_EQ(group, (QStringList{"AppleAboutThisApp", "UntitledMenu17", "AppleCheckforUpdates",
                                  "AppleCheckforDataFileUpdates", "AppleCheckDataFileStatus",
                                  "UntitledMenu16"}));
    // Preferences and Quit already stand where a Linux user looks for them.
    EXPECT_EQ(MenuTree::linuxParent(*MenuTree::find(u"EditPreferences")), u"UntitledMenu10");
    EXPECT_EQ(MenuTree::linuxParent(*MenuTree::find(u"FileQuit")), u"UntitledMenu13");
}

} // namespace
