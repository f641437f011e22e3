#include "core/app/MenuTree.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// The menu bar is built from the table by name, so each name must find exactly its row.
TEST(MenuTree, EveryItemHasAUniqueNameThatFindsIt)
{
    QSet<QString> names;
    for (const MenuTreeItem &item : MenuTree::items()) {
        EXPECT_FALSE(item.name.isEmpty());
        EXPECT_FALSE(names.contains(str(item.name))) << "duplicate name " << str(item.name).toStdString();
        names.insert(str(item.name));
        EXPECT_EQ(MenuTree::find(item.name), &item);
    }
    EXPECT_EQ(MenuTree::find(u"NoSuchItem"), nullptr);
}

// The bar adds each row to its parent's menu, which must exist by then.
TEST(MenuTree, ParentsComeBeforeTheirChildrenAndHoldItems)
{
    QSet<QString> seen;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (!item.parent.isEmpty()) {
            EXPECT_TRUE(seen.contains(str(item.parent)))
                << str(item.name).toStdString() << " comes before its parent";
            const MenuTreeItem *parent = MenuTree::find(item.parent);
            ASSERT_NE(parent, nullptr) << str(item.name).toStdString();
            EXPECT_TRUE(parent->isMenu()) << str(item.name).toStdString();
        }
        seen.insert(str(item.name));
    }
}

TEST(MenuTree, NoShortcutIsUsedTwice)
{
    QSet<QChar> keys;
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (item.shortcut.isNull())
            continue;
        EXPECT_FALSE(item.isSeparator() || item.isMenu()) << str(item.name).toStdString();
        EXPECT_FALSE(keys.contains(item.shortcut))
            << "two items share Ctrl+" << QString(item.shortcut).toStdString();
        keys.insert(item.shortcut);
    }
    // Ctrl+M belongs to the Window menu's Minimize item, so no tree item may take it.
    EXPECT_FALSE(keys.contains(u'M'));
}

TEST(MenuTree, TheApplicationGroupMovesToTheHelpMenuOnLinux)
{
    for (const MenuTreeItem &item : MenuTree::items()) {
        if (item.kind == MenuItemKind::AppleMenu)
            EXPECT_EQ(MenuTree::linuxParent(item), MenuTree::ApplicationMenuName);
        else
            EXPECT_EQ(MenuTree::linuxParent(item), item.parent) << str(item.name).toStdString();
    }
    // Preferences and Quit already stand where a Linux user looks for them.
    EXPECT_EQ(MenuTree::find(u"EditPreferences")->kind, MenuItemKind::Prefs);
    EXPECT_EQ(MenuTree::find(u"FileQuit")->kind, MenuItemKind::Quit);
}

} // namespace
