/*
 * Drives the Favorites Manager window through the fixture: opening it and where keyboard focus
 * lands, then adding, editing, deleting and clearing keywords. It checks the keyword files those
 * actions rewrite, the main window's ticks and totals that follow, and the beeps and sounds
 * played. It also covers failed writes reported on the manager and lists that follow keyword
 * changes made outside the window.
 */
#include "FavoritesFixture.h"

#include "core/app/SelectionGlobals.h"
#include "gui/app/Menu.h"
#include "gui/widgets/DeleteConfirm.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

using namespace varnolt;

namespace {

using FavoritesManagerTest = test::FavoritesFixture;

TEST_F(FavoritesManagerTest, OpensWithBothListsSortedEmptyFieldsAndAdd)
{
    FavoritesManager &m = openManager();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, VARNOLT_WAIT_TIMEOUT_MS));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Favorites Manager"));
    // The window opens 380 by 473; it can shrink to a height of 400 but not below, and it cannot
    // get wider than 380.
    EXPECT_EQ(m.size(), QSize(380, 473));
    EXPECT_EQ(m.minimumSize(), QSize(380, 400));
    EXPECT_EQ(m.maximumWidth(), 380);
    // The file holds x-men before batman, yet the list shows them sorted.
    EXPECT_EQ(rows(0), QStringList({"batman", "x-men"}));
    EXPECT_EQ(rows(1), QStringList({"spider"}));
    EXPECT_EQ(control<QPushButton>("AddButton")->text(), QStringLiteral("Add"));
    EXPECT_TRUE(entry(0)->text().isEmpty());
    EXPECT_EQ(m.shownList(), KeywordList::Inclusions);
    EXPECT_TRUE(entry(0)->isVisible());
    EXPECT_FALSE(entry(1)->isVisible());

    // The command brings the open window forward rather than making a second one.
    commands().ComicFavoritesManagementOpenFavoritesManager_Action();
    EXPECT_EQ(manager(), &m);

    // The Window menu lists the main window alone: its five fixed items, then "Varnolt".
    const QList<QAction *> windowItems = program->menu().menu(u"WindowMenu")->actions();
    // At least six items are needed, so the entries after the five fixed ones are not empty.
    ASSERT_GE(windowItems.size(), 6);
    QStringList entries;
    for (const QAction *a : windowItems.mid(5))
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"Varnolt"}));
}

// However it is opened, the manager takes the keyboard in the entry field of the tab it
// shows, so what the user types at once goes there (after the keyword a command placed).
TEST_F(FavoritesManagerTest, OpensWithTheKeyboardInTheShownTabsEntryField)
{
    // Each case names one way of opening the manager, the tab whose entry field must take the
    // focus, and the full text the field must hold after typing.
    const struct
    {
        const char *name;
        std::function<void()> open;
        int tab;
        QString typed;
    } cases[] = {
        {"the menu item",
         [this] { item("ComicFavoritesManagementOpenFavoritesManager")->trigger(); }, 0,
         QStringLiteral("Robin")},
        {"Ctrl+D in a release list",
         [this] {
             selectRelease(2, QStringLiteral("Green Lantern #1"));
             test::focusOn(window().listBox(2));
             test::pressKey(Qt::Key_D, Qt::ControlModifier);
         },
         0, QStringLiteral("Green Lantern Corps")},
        {"Ctrl+E in a release list",
         [this] {
             selectRelease(4, QStringLiteral("Astonishing X-Men #9"));
             test::focusOn(window().listBox(4));
             test::pressKey(Qt::Key_E, Qt::ControlModifier);
         },
         1, QStringLiteral("Astonishing X-Men Annual")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(manager(), nullptr);
        ASSERT_EVENTUALLY(QApplication::activeWindow() == manager());
        EXPECT_EQ(QApplication::focusWidget(), entry(c.tab));
        // Only the part of the expected text past what the command placed is typed; if Ctrl+D
        // placed "Green Lantern", only " Corps" is typed.
        const QString placed = entry(c.tab)->text();
        test::typeKeys(c.typed.mid(placed.size()));
        EXPECT_EQ(entry(c.tab)->text(), c.typed);

        // QPointer becomes null when the window is destroyed, so the wait proves it is gone before
        // the next case opens a new one.
        QPointer<FavoritesManager> closing(manager());
        closing->close();
        ASSERT_EVENTUALLY(!closing);
    }
}

TEST_F(FavoritesManagerTest, AddWritesTheFileAndTheMainWindowFollowsAtOnce)
{
    openManager();
    ASSERT_EQ(ticked(2), QStringList({"Batman #637"}));
    type(0, QStringLiteral("green lantern"));
    click("AddButton");

    // The new keyword goes at the end of the file, while the list below shows it sorted.
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\ngreen lantern\n"));
    EXPECT_EQ(rows(0), QStringList({"batman", "green lantern", "x-men"}));
    EXPECT_TRUE(entry(0)->text().isEmpty());
    EXPECT_EQ(ticked(2), QStringList({"Batman #637", "Green Lantern #1"}));
    // Worked from the totals in this file: X-Men #9 and Green Lantern #1 cost $2.99 each, so
    // Batman #637 makes up the remaining $2.25 of $8.23.
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("3 out of 7 titles selected totalling $8.23."));
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::Saved}));
    EXPECT_NE(manager(), nullptr); // the close setting is off

    // Return in the field adds as well.
    type(0, QStringLiteral("hellboy"));
    QTest::keyClick(entry(0), Qt::Key_Return);
    // Hellboy Weird Tales #8 is in list-box 1, so this checks that Return added the keyword and
    // ticked the release.
    EXPECT_EQ(ticked(1), QStringList({"Hellboy Weird Tales #8"}));
}

TEST_F(FavoritesManagerTest, SelectionChainAndPassesCanBeRunByTheirNames)
{
    FavoritesManager &m = openManager();
    ASSERT_EQ(ticked(2), QStringList({"Batman #637"}));
    ASSERT_EQ(ticked(4), QStringList({"Astonishing X-Men #9"}));
    const QStringList storedWeek = session.printWindow.ThisWeek;

    // The exclusion pass alone hands over to the recount.
    ASSERT_TRUE(session.ExclusionsList.setKeywords({"spider", "BAT"}));
    m.SelectFMExclusions();
    EXPECT_EQ(ticked(2), QStringList());
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("1 out of 7 titles selected totalling $2.99."));

    // The favorites pass ticks, and the exclusion pass after it keeps Batman off.
    ASSERT_TRUE(session.FavoritesList.setKeywords({"x-men", "batman", "lantern"}));
    // x-men and lantern are ticked by the favorites pass; batman would be ticked too, but the
    // "BAT" exclusion that still stands takes it off again.
    m.SelectFMFavorites();
    EXPECT_EQ(ticked(2), QStringList({"Green Lantern #1"}));
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("2 out of 7 titles selected totalling $5.98."));
    EXPECT_EQ(Globals::GetSelectionsList(session),
              QStringList({"Astonishing X-Men #9", "Green Lantern #1"}));
    // Ticks placed by these passes leave the stored week's list untouched.
    EXPECT_EQ(session.printWindow.ThisWeek, storedWeek) << "program ticks store no week";

    // The application's exclusion pass, by its own name.
    ASSERT_TRUE(session.ExclusionsList.setKeywords({"LANTERN"}));
    // After this pass the label is checked only once CountFMSelectedTitles has run, so the recount
    // is made explicitly here.
    Globals::SelectExclusions(session);
    EXPECT_EQ(ticked(2), QStringList());
    EXPECT_EQ(Globals::GetSelectionsList(session), QStringList({"Astonishing X-Men #9"}));
    m.CountFMSelectedTitles();
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("1 out of 7 titles selected totalling $2.99."));
}

TEST_F(FavoritesManagerTest, EditAndSaveReplacesTheDoubleClickedKeyword)
{
    openManager();
    // A double-click switches to edit mode: the button reads Save and the field holds the keyword.
    doubleClickRow(0, QStringLiteral("batman"));
    EXPECT_EQ(control<QPushButton>("AddButton")->text(), QStringLiteral("Save"));
    EXPECT_EQ(entry(0)->text(), QStringLiteral("batman"));
    EXPECT_EQ(rows(0), QStringList({"batman", "x-men"})); // still listed until saved

    type(0, QStringLiteral("hellboy"));
    click("AddButton");
    // Saving replaces batman where it stood in the file instead of appending, giving
    // "x-men\nhellboy\n".
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nhellboy\n"));
    EXPECT_EQ(rows(0), QStringList({"hellboy", "x-men"}));
    EXPECT_EQ(control<QPushButton>("AddButton")->text(), QStringLiteral("Add"));
    // The favorites pass only ticks: Batman keeps the tick the old keyword gave it.
    EXPECT_EQ(ticked(2), QStringList({"Batman #637"}));
    EXPECT_EQ(ticked(1), QStringList({"Hellboy Weird Tales #8"}));
}

TEST_F(FavoritesManagerTest, ClosingAfterChangingBothListsLeavesTheMainWindowsTicksAndTotals)
{
    openManager();
    type(0, QStringLiteral("astro"));
    click("AddButton");
    showTab(1);
    type(1, QStringLiteral("Batman"));
    click("AddButton");
    // The exclusion is appended with the case it was typed in.
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray("spider\nBatman\n"));
    test::activate(manager());
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EVENTUALLY(manager() == nullptr);

    // Batman #637 is both a favorite and excluded by "Batman", and it ends up unticked.
    EXPECT_TRUE(ticked(2).isEmpty()); // the exclusion wins over the favorite
    EXPECT_EQ(ticked(4), QStringList({"Astonishing X-Men #9"}));
    EXPECT_EQ(ticked(6), QStringList({"Astro City Special"}));
    // X-Men #9 at $2.99 plus Astro City Special at $3.50 gives $6.49.
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("2 out of 7 titles selected totalling $6.49."));
    EXPECT_EQ(mainText("DCtext"), QStringLiteral("0 out of 2 new DC Comics items are selected."));
    EXPECT_EQ(session.selection.currentList(),
              QStringList({"Astonishing X-Men #9", "Astro City Special"}));
}

TEST_F(FavoritesManagerTest, EmptyOrBlankFieldsBeepAndStoreNothing)
{
    openManager();
    // An empty field and a field of spaces only are each refused with a beep, so there are two
    // beeps and neither file nor list changes.
    for (const QString &text : {QString(), QStringLiteral("   ")}) {
        type(0, text);
        click("AddButton");
    }
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\n"));
    EXPECT_EQ(rows(0), QStringList({"batman", "x-men"}));

    // With the close setting on, every press closes the window, the refused one too.
    session.prefs.CloseFavsCheckValue = QStringLiteral("true");
    type(0, QString());
    click("AddButton");
    EXPECT_EQ(sounds.beeps, 3);
    EXPECT_EQ(sounds.played.last(), Sound::Saved);
    EXPECT_EVENTUALLY(manager() == nullptr);
}

TEST_F(FavoritesManagerTest, AFailedWriteIsReportedAndKeepsTheWindowAndTheKeyword)
{
    openManager();
    session.prefs.CloseFavsCheckValue = QStringLiteral("true");
    // A folder in the keyword file's place: the file cannot be replaced.
    QFile::remove(session.paths.favoritesFile());
    QDir().mkpath(session.paths.favoritesFile());
    type(0, QStringLiteral("green lantern"));
    click("AddButton");
    ASSERT_EQ(prompter.alerts.size(), 1);
    EXPECT_EQ(prompter.alerts[0].heading, QStringLiteral("Your favorites could not be saved."));
    EXPECT_TRUE(prompter.alerts[0].message.contains(QStringLiteral("Comic Favorites")));
    // The alert belongs to the manager window, not the main window.
    EXPECT_EQ(prompter.alerts[0].window, manager()) << "the manager asks, not the main window";
    EXPECT_EQ(entry(0)->text(), QStringLiteral("green lantern"));
    EXPECT_EQ(rows(0), QStringList({"batman", "x-men"}));
    // The failure plays no sound and the window stays open, even with the close setting on; the
    // typed keyword stays in the field for another try.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_NE(manager(), nullptr);
    EXPECT_EQ(ticked(2), QStringList({"Batman #637"}));
}

TEST_F(FavoritesManagerTest, DeleteButtonRemovesAtOnceAndLeavesTheTicks)
{
    openManager();
    showTab(1);
    // Delete with no row selected only beeps.
    click("DeleteButton"); // nothing selected
    EXPECT_EQ(sounds.beeps, 1);
    selectRow(1, QStringLiteral("spider"));
    click("DeleteButton");
    EXPECT_TRUE(rows(1).isEmpty());
    // Deleting the last exclusion leaves an empty file rather than removing it.
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray());
    EXPECT_TRUE(QFile::exists(session.paths.exclusionsFile()));
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::Delete}));
    // Removing "spider" does not tick Amazing Spider-Man #518 again; the ticks stay as they were.
    EXPECT_TRUE(ticked(4).contains(QStringLiteral("Astonishing X-Men #9")));
    EXPECT_FALSE(ticked(4).contains(QStringLiteral("Amazing Spider-Man #518")));
}

TEST_F(FavoritesManagerTest, ClearEndsEditModeOnlyWithTextInTheShownField)
{
    openManager();
    // Clear with an empty field beeps.
    click("ClearButton");
    EXPECT_EQ(sounds.beeps, 1);

    doubleClickRow(0, QStringLiteral("x-men"));
    showTab(1);
    type(1, QStringLiteral("variant"));
    // There is text in the shown exclusions field, so Clear empties only that field and ends the
    // edit mode begun on the inclusions tab; the inclusions field keeps "x-men".
    click("ClearButton");
    EXPECT_EQ(control<QPushButton>("AddButton")->text(), QStringLiteral("Add"));
    EXPECT_TRUE(entry(1)->text().isEmpty());
    EXPECT_EQ(entry(0)->text(), QStringLiteral("x-men"));

    // A field emptied by hand in edit mode stays in edit mode.
    showTab(0);
    doubleClickRow(0, QStringLiteral("x-men"));
    // With the field emptied by hand, Clear only beeps and the button still reads Save.
    entry(0)->clear();
    click("ClearButton");
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_EQ(control<QPushButton>("AddButton")->text(), QStringLiteral("Save"));
}

TEST_F(FavoritesManagerTest, SelectAllSelectsBothFieldsAndCtrlWClosesWithoutWriting)
{
    FavoritesManager &m = openManager();
    type(0, QStringLiteral("batgirl"));
    type(1, QStringLiteral("sketch"));
    // Select All selects the text in both entry fields, not only in the one that has focus.
    m.EditSelectAll_Action();
    EXPECT_EQ(entry(0)->selectedText(), QStringLiteral("batgirl"));
    EXPECT_EQ(entry(1)->selectedText(), QStringLiteral("sketch"));

    test::focusOn(entry(0));
    // Ctrl+W closes the manager without adding either typed keyword, so both files keep their
    // first contents.
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EVENTUALLY(manager() == nullptr);
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\n"));
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray("spider\n"));
}

TEST_F(FavoritesManagerTest, DeleteKeysWithoutAnInclusionSelectedBeepOrDoNothing)
{
    FavoritesManager &m = openManager();
    showTab(1);
    selectRow(1, QStringLiteral("spider"));
    test::focusOn(keywordList(1));
    // Only an exclusion is selected, so Ctrl+Backspace beeps and Delete does nothing (the beep
    // count stays 1): neither key acts on exclusions.
    test::pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(sounds.beeps, 1);
    QTest::keyClick(keywordList(1), Qt::Key_Delete);
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(rows(1), QStringList({"spider"}));
    EXPECT_EQ(&m, manager());
}

TEST_F(FavoritesManagerTest, DeleteKeysAskOnTheFavoritesSheetAndOnlyOkDeletes)
{
    openManager();
    // The sheet is looked up again on every call because it is destroyed once it closes.
    auto sheet = [this] { return manager()->findChild<DeleteConfirm *>(); };

    // Cancel: nothing is deleted or played.
    selectRow(0, QStringLiteral("batman"));
    QTest::keyClick(keywordList(0), Qt::Key_Delete);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(sheet()->isFavoritesMode());
    EXPECT_EQ(sheet()->headingText(), DeleteConfirm::FavoritesHeading);
    EXPECT_EQ(sheet()->messageText(), DeleteConfirm::FavoritesMessage);
    // PushButton2 cancels the deletion.
    sheet()->PushButton2_Action();
    EXPECT_EVENTUALLY(sheet() == nullptr);
    EXPECT_EQ(rows(0), QStringList({"batman", "x-men"}));
    EXPECT_TRUE(sounds.played.isEmpty());

    // OK: the keyword goes from the list and the file, with one Delete sound.
    selectRow(0, QStringLiteral("batman"));
    test::focusOn(keywordList(0));
    test::pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_NE(sheet(), nullptr);
    // PushButton1 confirms it: the keyword leaves the list and the file, and no beep sounds.
    sheet()->PushButton1_Action();
    EXPECT_EQ(rows(0), QStringList({"x-men"}));
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\n"));
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::Delete}));
    EXPECT_EQ(sounds.beeps, 0);
}

TEST_F(FavoritesManagerTest, ConfirmedDeleteOfTheLastKeywordAndAFailedWrite)
{
    openManager();
    // Confirms the open sheet and waits until it is gone, so the next step sees the outcome of the
    // deletion.
    auto confirm = [this] {
        DeleteConfirm *sheet = manager()->findChild<DeleteConfirm *>();
        ASSERT_NE(sheet, nullptr);
        sheet->PushButton1_Action();
        EXPECT_EVENTUALLY(!manager()->findChild<DeleteConfirm *>());
    };

    // The keys serve the inclusions whichever tab shows.
    selectRow(0, QStringLiteral("batman"));
    showTab(1);
    selectRow(1, QStringLiteral("spider"));
    // Delete on the exclusions list removes the selected inclusion, batman, and leaves spider in
    // place.
    QTest::keyClick(keywordList(1), Qt::Key_Delete);
    confirm();
    EXPECT_EQ(rows(0), QStringList({"x-men"}));
    EXPECT_EQ(rows(1), QStringList({"spider"}));
    EXPECT_EQ(session.FavoritesList.keywords(), QStringList({"x-men"}));

    // The file cannot be replaced (a folder in its place): reported, and the keyword stays.
    showTab(0);
    selectRow(0, QStringLiteral("x-men"));
    QTest::keyClick(keywordList(0), Qt::Key_Delete);
    // The folder is put in place after the sheet has appeared, so it is the write made on
    // confirmation that fails.
    QFile::remove(session.paths.favoritesFile());
    QDir().mkpath(session.paths.favoritesFile());
    confirm();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("Comic Favorites")));
    EXPECT_EQ(prompter.alerts[0].window, manager());
    // The failed write leaves x-men in the list.
    EXPECT_EQ(rows(0), QStringList({"x-men"}));

    // The last keyword leaves an empty file, not a missing one.
    QDir(session.paths.favoritesFile()).removeRecursively();
    selectRow(0, QStringLiteral("x-men"));
    test::focusOn(keywordList(0));
    test::pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    confirm();
    EXPECT_TRUE(rows(0).isEmpty());
    EXPECT_TRUE(QFile::exists(session.paths.favoritesFile()));
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray());
    // One Delete sound is recorded for each of the three confirmations in this test.
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::Delete, Sound::Delete, Sound::Delete}));
}

TEST_F(FavoritesManagerTest, ListsFollowChangesMadeOutsideTheWindow)
{
    openManager();
    selectRow(0, QStringLiteral("x-men"));
    // An import while the window is open: the window shows it, and a later add keeps it.
    ASSERT_TRUE(session.FavoritesList.setKeywords({"x-men", "batman", "conan"}));
    EXPECT_EQ(rows(0), QStringList({"batman", "conan", "x-men"}));
    EXPECT_EQ(manager()->selectedKeyword(KeywordList::Inclusions), QStringLiteral("x-men"));
    type(0, QStringLiteral("hulk"));
    click("AddButton");
    // A later add appends to the imported order, conan included, rather than to the list as it was
    // before the import.
    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\nconan\nhulk\n"));
}

} // namespace
