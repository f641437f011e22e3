/*
 * Checks the menu enabling rules by replaying their changes onto a model of the whole bar.
 * afterPass starts with every item enabled and shown, applies the start-of-pass changes and then
 * those of EnableMenuItems, and returns each item's resulting state. The tests then check which
 * commands end up enabled, that only the force-update item and its spacer depend on the option
 * key, and that the rules never touch menus, the Window menu or any separator other than that
 * spacer.
 */
#include "core/app/AppMenuRules.h"
#include "core/app/MenuTree.h"

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// Both flags default to true, which is the state afterPass gives each item before any rule runs.
struct ItemState
{
    bool enabled = true;
    bool visible = true;
};

// The whole bar after one enabling pass, starting from every item enabled and shown, so that
// an item the pass forgets to switch off shows up as still enabled.
QHash<QString, ItemState> afterPass(bool optionDown)
{
    QHash<QString, ItemState> state;
    for (const MenuTreeItem &item : MenuTree::items())
        state.insert(item.name.toString(), {});
    // A change may set only one of the two flags; an unset optional leaves that flag as the
    // earlier step left it. A name missing from the tree fails the test.
    auto apply = [&](const QList<MenuItemChange> &changes) {
        for (const MenuItemChange &change : changes) {
            const QString name = change.name.toString();
            EXPECT_TRUE(state.contains(name)) << "unknown item " << name.toStdString();
            if (change.enabled)
                state[name].enabled = *change.enabled;
            if (change.visible)
                state[name].visible = *change.visible;
        }
    };
    // The start of the pass runs first, so EnableMenuItems can overwrite what it reset.
    apply(AppMenuRules::startOfPass());
    apply(AppMenuRules::EnableMenuItems(optionDown));
    return state;
}

bool inMenu(const MenuTreeItem &item, QStringView topLevel)
{
    // Climbs from the item through its parents by name. It stops when a parent name is not found
    // or a top-level item (empty parent) has been checked, so an item counts as inside a menu when
    // it is that menu itself or lies anywhere below it.
    for (const MenuTreeItem *p = &item; p; p = MenuTree::find(p->parent)) {
        if (p->name == topLevel)
            return true;
        if (p->parent.isEmpty())
            break;
    }
    return false;
}

TEST(AppMenuRules, EveryCommandOfFileViewToolsAndLinksIsEnabledWithNothingLoaded)
{
    for (bool option : {false, true}) {
        const auto state = afterPass(option);
        for (const MenuTreeItem &item : MenuTree::items()) {
            if (item.isSeparator() || item.kind == MenuItemKind::Menu)
                continue;
            // Its state depends on the option key, which the next test covers.
            if (item.name == u"ToolsForceUpdateDataFiles")
                continue;
            // Items of these four top-level menus, the application group and Preferences must be
            // enabled even with no data loaded. All other items go unchecked here, except the Edit
            // commands below.
            const bool expected = inMenu(item, u"UntitledMenu13") || inMenu(item, u"UntitledMenu8")
                || inMenu(item, u"UntitledMenu3") || inMenu(item, u"UntitledMenu0")
                || item.kind == MenuItemKind::AppleMenu || item.name == u"EditPreferences";
            if (expected) {
                EXPECT_TRUE(state[item.name.toString()].enabled) << item.name.toString().toStdString();
            }
        }
        // The quit command is enabled only by its AutoEnable, the Edit commands by nobody here.
        EXPECT_TRUE(state["FileQuit"].enabled);
        for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                 "EditSelectAll"})
            EXPECT_FALSE(state[name].enabled) << name;
    }
}

TEST(AppMenuRules, ForceUpdateAndItsSeparatorShowOnlyWithOptionDown)
{
    const auto up = afterPass(false);
    EXPECT_FALSE(up["ToolsForceUpdateDataFiles"].enabled);
    EXPECT_FALSE(up["ToolsForceUpdateDataFiles"].visible);
    EXPECT_FALSE(up["ForceSpacer"].visible);

    const auto down = afterPass(true);
    EXPECT_TRUE(down["ToolsForceUpdateDataFiles"].enabled);
    EXPECT_TRUE(down["ToolsForceUpdateDataFiles"].visible);
    EXPECT_TRUE(down["ForceSpacer"].visible);

    // Nothing else depends on the key.
    for (auto it = up.cbegin(); it != up.cend(); ++it) {
        if (it.key() == u"ToolsForceUpdateDataFiles" || it.key() == u"ForceSpacer")
            continue;
        EXPECT_EQ(it->enabled, down[it.key()].enabled) << it.key().toStdString();
        EXPECT_EQ(it->visible, down[it.key()].visible) << it.key().toStdString();
    }
}

TEST(AppMenuRules, LeavesMenusSeparatorsAndTheWindowMenuAlone)
{
    // Both change lists are checked: the start of the pass and the pass with the option key down,
    // since that pass also touches the force-update items.
    for (const auto &changes : {AppMenuRules::startOfPass(), AppMenuRules::EnableMenuItems(true)}) {
        for (const MenuItemChange &change : changes) {
            const MenuTreeItem *item = MenuTree::find(change.name);
            ASSERT_NE(item, nullptr);
            EXPECT_NE(item->kind, MenuItemKind::Menu) << change.name.toString().toStdString();
            EXPECT_NE(item->kind, MenuItemKind::WindowMenu);
            if (item->isSeparator()) {
                // The spacer is the only separator the rules may name, and only its visibility,
                // never its enabled state, may be set.
                EXPECT_EQ(item->name, u"ForceSpacer");
                EXPECT_FALSE(change.enabled.has_value());
            }
        }
    }
}

} // namespace
