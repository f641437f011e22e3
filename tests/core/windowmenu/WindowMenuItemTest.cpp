/*
 * Checks WindowMenuItem over FakeWindowSystem. The menu starts with Zoom Window, Minimize Window,
 * Bring All To Front and two separators. Each registered window adds a handler to Zoom and
 * Minimize, plus an entry named after its number and captioned from its title. Each EnableMenu
 * pass works out from the window order which items are enabled and which entry is checked. The
 * tests then run Action on each item to check zooming, collapsing, bringing windows forward and
 * removal.
 */
#include "ContractCheck.h"
#include "FakeWindows.h"

#include "core/windowmenu/NotifyingMenuItem.h"
#include "core/windowmenu/WindowMenuItem.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Members are built in declaration order, so windows exists before menu is built on it. main
// starts unopened, numbered 4242.
class WindowMenu : public ::testing::Test
{
protected:
    FakeWindowSystem windows;
    WindowMenuItem menu{windows};
    FakeWindow main{QStringLiteral("Varnolt"), 4242};

    NotifyingMenuItem *zoom() { return menu.WindowZoomWindow(); }
    NotifyingMenuItem *minimize() { return menu.WindowMinimizeWindow(); }
    NotifyingMenuItem *bringAll() { return menu.WindowBringAllToFront(); }
    // Looks up a window's entry by the name entryName derives; gives null once the entry is gone.
    NotifyingMenuItem *entry(const FakeWindow &w) { return menu.child(WindowMenuItem::entryName(w)); }
};

TEST_F(WindowMenu, StartsWithTheFixedItemsAndOnlyBringAllToFrontHasAHandler)
{
    QStringList names, texts;
    for (NotifyingMenuItem *item : menu.items()) {
        names << item->name();
        texts << item->text();
    }
    EXPECT_EQ(names, (QStringList{"WindowZoomWindow", "WindowMinimizeWindow", "WindowSeparator1",
                                  "WindowBringAllToFront", "WindowSeparator3"}));
    EXPECT_EQ(texts, (QStringList{"Zoom Window", "Minimize Window", "-", "Bring All To Front", "-"}));
    EXPECT_EQ(minimize()->commandKey(), u'M');
    EXPECT_TRUE(zoom()->commandKey().isNull());
    EXPECT_TRUE(zoom()->Handlers().isEmpty());
    EXPECT_TRUE(minimize()->Handlers().isEmpty());
    // Bring All To Front has its handler from the start, while Zoom and Minimize only gain one per
    // registered window.
    EXPECT_EQ(bringAll()->Handlers().size(), 1);

    // Before anything registers or opens, only separators and unclaimed items: all disabled.
    menu.EnableMenu();
    for (NotifyingMenuItem *item : menu.items())
        EXPECT_FALSE(item->isEnabled()) << item->name().toStdString();
}

TEST_F(WindowMenu, RegisteringTwiceGivesOneEntryAndOneHandlerEach)
{
    menu.AddWindowToMenu(&main);
    menu.AddWindowToMenu(&main);
    // Five fixed items plus one entry for main; the second registration adds nothing.
    EXPECT_EQ(menu.items().size(), 6);
    EXPECT_EQ(zoom()->Handlers().size(), 1);
    EXPECT_EQ(minimize()->Handlers().size(), 1);
    ASSERT_NE(entry(main), nullptr);
    EXPECT_EQ(entry(main)->name(), QStringLiteral("Window4242"));
    // The window entry is placed after the last fixed separator.
    EXPECT_EQ(menu.items().last(), entry(main));
    EXPECT_EQ(entry(main)->text(), QStringLiteral("Varnolt"));

    EXPECT_CONTRACT_BROKEN(menu.AddWindowToMenu(nullptr));
    EXPECT_CONTRACT_BROKEN(menu.RemoveWindowFromMenu(nullptr));
    // Neither null call changed the item count.
    EXPECT_EQ(menu.items().size(), 6);
}

TEST_F(WindowMenu, EntryCaptionIsTheFirst31CharactersOfTheTitleAtEveryPass)
{
    FakeWindow longTitle{QStringLiteral("Shipping Next Week: September 14, 2005"), 7};
    windows.open(longTitle);
    menu.AddWindowToMenu(&longTitle);
    // The caption keeps 31 characters, so the 38-character title loses its last seven, "4, 2005".
    EXPECT_EQ(entry(longTitle)->text(), QStringLiteral("Shipping Next Week: September 1"));

    longTitle.m_title = QStringLiteral("A title that changed after it registered");
    // The caption is taken again from the title on every pass, not only at registration.
    menu.EnableMenu();
    EXPECT_EQ(entry(longTitle)->text(), QStringLiteral("A title that changed after it r"));
    EXPECT_EQ(entry(longTitle)->text().size(), 31);

    // A character of two UTF-16 units counts once and is never parted.
    longTitle.m_title = QString(30, u'x') + u"\U0001F600 and the rest"_qs;
    menu.EnableMenu();
    // Thirty x characters plus the emoji make 31 characters but 32 UTF-16 units, and the emoji
    // stays whole.
    EXPECT_EQ(entry(longTitle)->text(), QString(30, u'x') + u"\U0001F600"_qs);
}

TEST_F(WindowMenu, ItemsFollowWhichWindowIsInFront)
{
    FakeWindow other{QStringLiteral("About"), 9};
    FakeWindow tool{QStringLiteral("Current Selections"), 11};
    tool.floating = true;
    menu.AddWindowToMenu(&main);

    struct Case
    {
        const char *what;
        QList<FakeWindow *> order;
        // Expected enabled state of the three commands, and whether main's entry is checked.
        bool zoom, minimize, bringAll, checked;
    };
    // Zoom is enabled only where main itself is in front. Minimize follows the front window that
    // is not floating. Bring All To Front needs any open window. Main's entry is checked only when
    // no window, floating or not, is ahead of it.
    const Case cases[] = {
        {"no window open", {}, false, false, false, false},
        {"main window in front", {&main}, true, true, true, true},
        {"unregistered window in front", {&other, &main}, false, false, true, false},
        {"floating window in front of main", {&tool, &main}, false, true, true, false},
    };
    for (const Case &c : cases) {
        windows.order = c.order;
        menu.EnableMenu();
        EXPECT_EQ(zoom()->isEnabled(), c.zoom) << c.what;
        EXPECT_EQ(minimize()->isEnabled(), c.minimize) << c.what;
        EXPECT_EQ(bringAll()->isEnabled(), c.bringAll) << c.what;
        EXPECT_EQ(entry(main)->isChecked(), c.checked) << c.what;
        EXPECT_TRUE(entry(main)->isEnabled()) << c.what;
        EXPECT_FALSE(menu.child(QStringLiteral("WindowSeparator1"))->isEnabled()) << c.what;
    }

    windows.order = {&main};
    // Without a zoom box Zoom is disabled, and its Action does nothing and returns false.
    main.zoomBox = false;
    menu.EnableMenu();
    EXPECT_FALSE(zoom()->isEnabled());
    EXPECT_FALSE(zoom()->Action());
}

TEST_F(WindowMenu, ZoomFillsTheFreeScreenAreaAndZoomingAgainRestoresTheFrame)
{
    windows.open(main);
    // Zoom sets the frame to exactly this rectangle, which leaves a strip free at the top.
    windows.area = QRect(0, 27, 1024, 741);
    const QRect before = main.frame();
    menu.AddWindowToMenu(&main);

    // The pass must run first so the zoom handler has claimed the item before Action.
    menu.EnableMenu();
    zoom()->Action();
    EXPECT_EQ(main.frame(), windows.area);

    // A resize of the zoomed window does not change what the second zoom goes back to.
    main.m_frame = QRect(10, 40, 900, 600);
    menu.EnableMenu();
    zoom()->Action();
    EXPECT_EQ(main.frame(), before);
}

TEST_F(WindowMenu, MinimizeCollapsesOnlyACollapsibleWindow)
{
    windows.open(main);
    menu.AddWindowToMenu(&main);
    menu.EnableMenu();
    // Action returns false here even though the window collapsed.
    EXPECT_FALSE(minimize()->Action());
    EXPECT_EQ(main.collapses, 1);

    main.collapsible = false;
    menu.EnableMenu();
    minimize()->Action();
    // A window that cannot collapse is left alone, so the count stays at one.
    EXPECT_EQ(main.collapses, 1);
}

TEST_F(WindowMenu, BringAllToFrontKeepsTheWindowsInTheirOrder)
{
    windows.open(main);
    menu.EnableMenu();
    EXPECT_TRUE(bringAll()->Action());
    EXPECT_EQ(main.shows, 1);
    // With only one window, it is shown and nothing is sent behind anything.
    EXPECT_TRUE(windows.sendBehindCalls.isEmpty());

    FakeWindow second{QStringLiteral("Find"), 2}, third{QStringLiteral("Email"), 3};
    // These windows were never opened, so their show() only counts, and the order changes only
    // through sendBehind.
    windows.order = {&main, &second, &third};
    menu.EnableMenu();
    bringAll()->Action();
    // Each window after the first is sent behind the one before it, working front to back, which
    // rebuilds the same order.
    ASSERT_EQ(windows.sendBehindCalls.size(), 2);
    EXPECT_EQ(windows.sendBehindCalls[0], (std::pair<PlatformWindow *, PlatformWindow *>(&second, &main)));
    EXPECT_EQ(windows.sendBehindCalls[1], (std::pair<PlatformWindow *, PlatformWindow *>(&third, &second)));
    EXPECT_EQ(windows.order, (QList<FakeWindow *>{&main, &second, &third}));
}

TEST_F(WindowMenu, ChoosingTheEntryBringsItsWindowToTheFront)
{
    FakeWindow other{QStringLiteral("Find"), 2};
    windows.open(main);
    windows.open(other);
    menu.AddWindowToMenu(&main);
    menu.EnableMenu();
    // other was opened last, so it is in front and main's entry starts unchecked.
    EXPECT_FALSE(entry(main)->isChecked());
    // Showing main moves it to the front, and Action reports true.
    EXPECT_TRUE(entry(main)->Action());
    EXPECT_EQ(windows.order.first(), &main);
    // The check mark only changes at the next pass.
    menu.EnableMenu();
    EXPECT_TRUE(entry(main)->isChecked());
}

TEST_F(WindowMenu, RemovingAWindowTakesItsEntryAndHandlersAndANewRegistrationStartsUnzoomed)
{
    windows.open(main);
    const QRect original = main.frame();
    menu.AddWindowToMenu(&main);
    QList<NotifyingMenuItem *> removed;
    QObject::connect(&menu, &WindowMenuItem::itemRemoved, [&](NotifyingMenuItem *i) { removed << i; });

    menu.EnableMenu();
    zoom()->Action(); // zoomed
    NotifyingMenuItem *oldEntry = entry(main);
    // Removal takes the entry and main's handlers off Zoom and Minimize, and reports the entry
    // through itemRemoved.
    menu.RemoveWindowFromMenu(&main);
    EXPECT_EQ(removed, QList<NotifyingMenuItem *>{oldEntry});
    EXPECT_EQ(entry(main), nullptr);
    EXPECT_EQ(menu.items().size(), 5);
    EXPECT_TRUE(zoom()->Handlers().isEmpty());
    EXPECT_TRUE(minimize()->Handlers().isEmpty());
    EXPECT_FALSE(zoom()->Action()); // nothing left that could act
    menu.RemoveWindowFromMenu(&main); // not registered: nothing happens

    // The frame is put back by hand, since the removed handler never unzoomed the window.
    main.m_frame = original;
    menu.AddWindowToMenu(&main);
    menu.EnableMenu();
    zoom()->Action(); // a fresh handler zooms rather than restoring the old zoom's frame
    EXPECT_EQ(main.frame(), windows.area);
    // The second zoom restores the frame the new handler saw at its first zoom.
    zoom()->Action();
    EXPECT_EQ(main.frame(), original);
}

} // namespace
