/*
 * Tests the commands, pop-up menu items and Ctrl+D/Ctrl+E shortcuts that copy the selected
 * release's series name into the favorites manager, in the Inclusions field (entry 0) or the
 * Exclusions field (entry 1). Each test selects a release with selectRelease, fires a command and
 * checks the manager's fields, which list it shows, the beeps and sounds recorded, and the list
 * files. Without a selection on the current tab the commands beep and open no manager. Nothing is
 * written to the list files until the manager's Add button is clicked.
 */
#include "FavoritesFixture.h"

#include "gui/mainwindow/QuickFavoritesMenu.h"

#include "support/QtPrinters.h"
#include "support/gui/KeyInput.h"


using namespace varnolt;

namespace {

using QuickFavoritesTest = test::FavoritesFixture;

TEST_F(QuickFavoritesTest, WithoutASelectedReleaseTheCommandsBeepAndMakeNoManager)
{
    // Add beeps and plays nothing; Exclude beeps as well, and the test expects it to also play
    // AddTo.
    commands().ComicFavoritesManagementAddTitleToFavorites_Action();
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_TRUE(sounds.played.isEmpty());
    commands().ComicFavoritesManagementExcludeTitlefromFavorites_Action();
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::AddTo}));
    EXPECT_EQ(manager(), nullptr);

    // A release selected on another tab does not count.
    selectRelease(2, QStringLiteral("Batman #637"));
    window().setTab(3);
    commands().ComicFavoritesManagementAddTitleToFavorites_Action();
    EXPECT_EQ(sounds.beeps, 3);
    EXPECT_EQ(manager(), nullptr);
}

TEST_F(QuickFavoritesTest, AddAndExcludeFillTheManagersFieldsWithTheSeriesKeyword)
{
    selectRelease(4, QStringLiteral("Astonishing X-Men #9"));
    commands().ComicFavoritesManagementExcludeTitlefromFavorites_Action();
    ASSERT_NE(manager(), nullptr);
    // The series keyword is the title without its issue number, and the cursor sits at 17, the end
    // of the 17-character text.
    EXPECT_EQ(entry(1)->text(), QStringLiteral("Astonishing X-Men"));
    EXPECT_EQ(entry(1)->cursorPosition(), 17);
    EXPECT_EQ(manager()->shownList(), KeywordList::Exclusions);
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::AddTo}));

    // Ctrl+D (the "Others" tab reads ListBox6) replaces the field's text, shows Inclusions
    // and leaves the other field alone.
    type(0, QStringLiteral("typed before"));
    selectRelease(6, QStringLiteral("Astro City Special"));
    test::focusOn(window().listBox(6));
    test::pressKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(entry(0)->text(), QStringLiteral("Astro City Special"));
    EXPECT_EQ(manager()->shownList(), KeywordList::Inclusions);
    EXPECT_EQ(entry(1)->text(), QStringLiteral("Astonishing X-Men"));
    // Still one sound: filling a field of the already open manager plays no second AddTo.
    EXPECT_EQ(sounds.played.size(), 1);

    // Nothing is stored until the user adds it.
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\n"));
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray("spider\n"));
    click("AddButton");
    // Add stores the shown Inclusions field's text at the end of the favorites file.
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\nAstro City Special\n"));
}

TEST_F(QuickFavoritesTest, CtrlDAndCtrlEFromAReleaseListTakeItsSelectedTitle)
{
    // The focus is in the list after every click and tab change; the menus see the key first.
    selectRelease(2, QStringLiteral("Green Lantern #1"));
    test::focusOn(window().listBox(2));
    test::pressKey(Qt::Key_D, Qt::ControlModifier);
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(entry(0)->text(), QStringLiteral("Green Lantern"));
    EXPECT_EQ(manager()->shownList(), KeywordList::Inclusions);

    selectRelease(4, QStringLiteral("Astonishing X-Men #9"));
    test::focusOn(window().listBox(4));
    test::pressKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(entry(1)->text(), QStringLiteral("Astonishing X-Men"));
    EXPECT_EQ(manager()->shownList(), KeywordList::Exclusions);
    // No beeps, since every shortcut had a selected release on the current tab.
    EXPECT_EQ(sounds.beeps, 0);
}

TEST_F(QuickFavoritesTest, ThePopUpsAddItemLeavesTheManagersTab)
{
    selectRelease(2, QStringLiteral("Green Lantern #1"));
    // The pop-up action is chosen by item text. After Exclude then Add, the Inclusions field is
    // filled but the manager keeps showing Exclusions, and AddTo plays only once.
    program->quickFavorites().ContextualMenu1_Action(QuickFavorites::ExcludeItemText);
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(entry(1)->text(), QStringLiteral("Green Lantern"));
    program->quickFavorites().ContextualMenu1_Action(QuickFavorites::AddItemText);
    EXPECT_EQ(entry(0)->text(), QStringLiteral("Green Lantern"));
    EXPECT_EQ(manager()->shownList(), KeywordList::Exclusions);
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::AddTo}));
}

} // namespace
