/*
 * Checks how a NotifyingMenuItem works with its handlers. Each EnableMenu pass starts the item
 * disabled with no active handler and asks every handler in order. The last handler to claim the
 * item becomes active and enables it. Action then goes to that handler alone and returns its
 * result, or false when none is active. The list keeps one entry per object in the order added,
 * null breaks the contract, and changed fires only on real changes.
 */
#include "ContractCheck.h"
#include "core/windowmenu/AbstractMenuHandler.h"
#include "core/windowmenu/NotifyingMenuItem.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// Claims the item when told to and counts the commands it receives.
class ProbeHandler : public AbstractMenuHandler
{
public:
    bool claims = true;
    bool result = true;
    int actions = 0;

protected:
    // With claims false this handler stays silent, so the pass passes it over.
    void EnableMenu(NotifyingMenuItem *item) override
    {
        if (claims)
            claim(item);
    }
    // Returns the preset result, so tests can see Action hand back the active handler's value.
    bool Action(NotifyingMenuItem *) override
    {
        ++actions;
        return result;
    }
};

// Implements neither hook.
class SilentHandler : public AbstractMenuHandler
{
};

TEST(NotifyingMenuItem, WithoutHandlersStaysDisabledAndDoesNothing)
{
    NotifyingMenuItem item;
    item.setEnabled(true); // left over from before: every pass starts disabled
    item.EnableMenu();
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.ActiveHandler(), nullptr);
    EXPECT_FALSE(item.Action());
}

// first and second both claim, so the later one wins; bystander is asked but declines and changes
// nothing.
TEST(NotifyingMenuItem, TheLastHandlerToClaimReceivesTheCommand)
{
    NotifyingMenuItem item;
    ProbeHandler first, second, bystander;
    bystander.claims = false;
    second.result = false;
    item.AddHandler(&first);
    item.AddHandler(&second);
    item.AddHandler(&bystander);

    item.EnableMenu();
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.ActiveHandler(), &second);
    EXPECT_FALSE(item.Action()); // second's result comes back
    EXPECT_EQ(first.actions, 0);
    EXPECT_EQ(second.actions, 1);
    EXPECT_EQ(bystander.actions, 0);
}

TEST(NotifyingMenuItem, AClaimLastsOnlyUntilTheNextPass)
{
    NotifyingMenuItem item;
    ProbeHandler handler;
    item.AddHandler(&handler);
    item.EnableMenu();
    ASSERT_EQ(item.ActiveHandler(), &handler);

    // Only the claim changes, yet the new pass clears the active handler, so Action reaches no
    // handler at all.
    handler.claims = false;
    item.EnableMenu();
    EXPECT_EQ(item.ActiveHandler(), nullptr);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.Action());
    EXPECT_EQ(handler.actions, 0);
}

TEST(NotifyingMenuItem, HandlerListKeepsOneEntryPerObjectInOrder)
{
    NotifyingMenuItem item;
    ProbeHandler a, b, c, stranger;
    item.AddHandler(&a);
    item.AddHandler(&b);
    // Adding a again neither duplicates nor moves it; it keeps its first place.
    item.AddHandler(&a);
    item.AddHandler(&c);
    EXPECT_EQ(item.Handlers(), (QList<MenuHandler *>{&a, &b, &c}));
    EXPECT_EQ(item.IndexOf(&stranger), -1);
    EXPECT_EQ(item.IndexOf(nullptr), -1);

    item.RemoveHandler(&stranger);
    EXPECT_EQ(item.Handlers(), (QList<MenuHandler *>{&a, &b, &c}));

    item.EnableMenu(); // c is active
    item.RemoveHandler(&a);
    // Removal closes the gap, so b and c each move down one index.
    EXPECT_EQ(item.IndexOf(&b), 0);
    EXPECT_EQ(item.IndexOf(&c), 1);
    EXPECT_EQ(item.IndexOf(&a), -1);
    EXPECT_EQ(item.ActiveHandler(), &c); // removing another handler leaves the active one
}

TEST(NotifyingMenuItem, ContractsRefuseNullWithoutChangingAnything)
{
    NotifyingMenuItem item;
    ProbeHandler a;
    item.AddHandler(&a);
    EXPECT_CONTRACT_BROKEN(item.AddHandler(nullptr));
    EXPECT_CONTRACT_BROKEN(item.RemoveHandler(nullptr));
    EXPECT_EQ(item.Handlers(), QList<MenuHandler *>{&a});

    // A null item is refused before any hook runs, which is why actions stays at zero.
    EXPECT_CONTRACT_BROKEN(EXPECT_FALSE(a.PerformAction(nullptr)));
    EXPECT_CONTRACT_BROKEN(a.MenuEnable(nullptr));
    EXPECT_EQ(a.actions, 0);
}

TEST(NotifyingMenuItem, AHandlerWithoutHooksNeitherClaimsNorHandles)
{
    NotifyingMenuItem item;
    SilentHandler silent;
    item.AddHandler(&silent);
    item.EnableMenu();
    // The base hooks neither claim the item nor handle it; PerformAction gives false.
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(silent.PerformAction(&item));
}

TEST(NotifyingMenuItem, ChangedFiresOnlyOnRealChanges)
{
    NotifyingMenuItem item;
    int changes = 0;
    QObject::connect(&item, &NotifyingMenuItem::changed, [&] { ++changes; });
    item.setText(QStringLiteral("Zoom Window"));
    item.setText(QStringLiteral("Zoom Window"));
    item.setChecked(true);
    item.setEnabled(false); // already disabled
    // The repeated text and the already-false enabled state fire nothing, leaving one change for
    // the text and one for the check mark.
    EXPECT_EQ(changes, 2);
}

} // namespace
