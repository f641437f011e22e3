/*
 * Tests the saved-archives window over the ArchiveFixture home, which holds one archive,
 * 2005-03-02.txt. The tests open the window through the archive commands, then drive its list, its
 * View and Delete buttons, its keys and its delete confirmation sheet. They then check the
 * folder's files, the rows and count line shown, the main window's week, and the sounds and
 * messages the fakes recorded. The helpers find the window's widgets by object name and select
 * rows through the window's own archive entries, so the tests work as a user's clicks and keys
 * would.
 */
#include "ArchiveFixture.h"

#include "core/archives/ArchiveEntry.h"
#include "core/archives/ArchiveListModel.h"
#include "gui/archives/ArchiveWindow.h"
#include "gui/widgets/DeleteConfirm.h"
#include "gui/widgets/MessageAlert.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ShownOrder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

namespace varnolt::test {
namespace {

class ArchiveWindowTest : public ArchiveFixture
{
protected:
    // Returns a QPointer so that tests can wait for it to turn null once View or a close key has
    // destroyed the window.
    QPointer<ArchiveWindow> open()
    {
        // When the window is already open, the command hands back that same window with its rows
        // and selection, as the last key test checks.
        archives().FileOpen_Action();
        QPointer<ArchiveWindow> w = archives().archiveWindow();
        // Its keys go to the window in front, as they do for the user.
        w->activateWindow();
        // This is a non-fatal check: the window is returned even if it never became active, and
        // the later key checks then fail instead.
        EXPECT_EVENTUALLY(QApplication::activeWindow() == w);
        return w;
    }
    static QTreeView *list(ArchiveWindow *w) { return w->findChild<QTreeView *>(QStringLiteral("ArchiveList")); }
    static QPushButton *button(ArchiveWindow *w, const char *name)
    {
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static QString countLine(ArchiveWindow *w)
    {
        return w->findChild<QLabel *>(QStringLiteral("StatusCount"))->text();
    }
    // Reads column 0 through the view's model, so the list follows the order shown, including
    // after a sort by the heading.
    static QStringList rows(ArchiveWindow *w)
    {
        QStringList out;
        const QAbstractItemModel *m = list(w)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // Selects the row holding fileName, as a click would.
    static void select(ArchiveWindow *w, const QString &fileName)
    {
        // The row number is the entry's position in the window's entries. This relies on the
        // model's rows being in that same order, which holds as long as the list has not been
        // re-sorted.
        const QList<ArchiveEntry> &entries = w->archives().entries();
        for (int r = 0; r < entries.size(); ++r) {
            if (entries[r].fileName == fileName) {
                list(w)->setCurrentIndex(list(w)->model()->index(r, 0));
                return;
            }
        }
        // This failure is non-fatal, so the test goes on with whatever row was current before.
        ADD_FAILURE() << "no row for " << fileName.toStdString();
    }
    QStringList filesLeft() const
    {
        // Hidden files are counted too, so a leading-dot file that the window leaves out still
        // shows here. The names come back sorted, for example {"2005-02-23.txt",
        // "2005-03-02.txt"}.
        return QDir(archiveFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// One listing case: the extra files put beside the fixture's archive, the rows expected in the
// order shown, and the exact count line.
struct ListingCase
{
    const char *name;
    QStringList extraFiles; // besides 2005-03-02.txt
    // Dated names are shown without ".txt", while other names keep their full form.
    QStringList rows;
    const char *countLine;
};

class ArchiveListing : public ArchiveWindowTest, public ::testing::WithParamInterface<ListingCase>
{
};

// For example, in HiddenFilesLeftOut the two leading-dot names are dropped and "2004-12-29.txt"
// stays, which gives two rows and the plural count line.
TEST_P(ArchiveListing, ListsTheFolderByDateWithItsCountLine)
{
    for (const QString &name : GetParam().extraFiles)
        putArchive(name);
    QPointer<ArchiveWindow> w = open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Saved Archives"));
    EXPECT_EQ(rows(w), GetParam().rows);
    EXPECT_EQ(countLine(w), QString::fromUtf8(GetParam().countLine));
    EXPECT_EQ(list(w)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Release Date"));
    EXPECT_TRUE(button(w, "ViewButton")->isEnabled());
    EXPECT_TRUE(button(w, "DeleteButton")->isEnabled());
    EXPECT_TRUE(button(w, "ViewButton")->isDefault());
    // No row is chosen on opening even though View and Delete are enabled, which is why pressing
    // them straight away beeps.
    EXPECT_FALSE(list(w)->currentIndex().isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveListing,
    ::testing::Values(
        ListingCase{"OneArchive", {}, {"2005-03-02"}, "There is 1 archived comic list saved"},
        ListingCase{"HiddenFilesLeftOut",
                    {".DS_Store", ".2004-01-01.txt", "2004-12-29.txt"},
                    {"2004-12-29", "2005-03-02"},
                    "There are 2 archived comic lists saved"},
        ListingCase{"ForeignFileListedFirst",
                    {"notes.txt", "2005-02-23.txt"},
                    {"notes.txt", "2005-02-23", "2005-03-02"},
                    "There are 3 archived comic lists saved"},
        ListingCase{"SharedDatePrefix",
                    {"2005-03-02 copy.txt", "2003-06-11.txt"},
                    {"2003-06-11", "2005-03-02", "2005-03-02"},
                    "There are 3 archived comic lists saved"}),
    [](const auto &info) { return std::string(info.param.name); });

// Only a hidden file is left in the folder, so the list is empty and both buttons are disabled.
TEST_F(ArchiveWindowTest, AnEmptyFolderDisablesViewAndDelete)
{
    QFile::remove(archiveFolder() + QStringLiteral("/2005-03-02.txt"));
    putArchive(QStringLiteral(".hidden"));
    QPointer<ArchiveWindow> w = open();
    EXPECT_TRUE(rows(w).isEmpty());
    EXPECT_EQ(countLine(w), QStringLiteral("No archived comic lists have been saved"));
    EXPECT_FALSE(button(w, "ViewButton")->isEnabled());
    EXPECT_FALSE(button(w, "DeleteButton")->isEnabled());

    focusOn(list(w));
    // With nothing to delete, Ctrl+Backspace beeps, and Delete adds no further beep; neither key
    // opens a confirmation sheet.
    pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(sounds.beeps, 1);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(w->deleteConfirm(), nullptr);
}

// This test stores ticks for both weeks first. It then checks that viewing an archive leaves those
// ticks alone, and that going back to this week brings back the user's own tick instead of
// re-running the favorites.
TEST_F(ArchiveWindowTest, ViewShowsTheArchivedWeekAndLeavingItRestoresThisWeeksTicks)
{
    // A tick of the user's own in this week, and next week's stored ticks from a visit.
    window().NextWeek_Action();
    const QStringList nextWeekTicks = session.printWindow.NextWeek;
    ASSERT_FALSE(nextWeekTicks.isEmpty());
    window().ThisWeekButton_Action();
    ReleaseListModel &others = session.main.listBox(6);
    ASSERT_EQ(others.row(0).title, QStringLiteral("Astro City Special"));
    // Ticks row 0 through the model, as a tick box click would; the stored this-week ticks then
    // include "Astro City Special".
    others.setData(others.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    const QStringList thisWeekTicks = session.printWindow.ThisWeek;
    ASSERT_TRUE(thisWeekTicks.contains(QStringLiteral("Astro City Special")));
    const QString thisWeekDate = session.printWindow.FormattedDate;

    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-03-02.txt"));
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);

    // View closes the window, and the QPointer becomes null once the window is deleted.
    ASSERT_EVENTUALLY(w.isNull());
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: March 2, 2005"));
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("03-02-2005"));
    EXPECT_EQ(session.main.listBox(2).rowCount(), 2);
    EXPECT_EQ(session.main.listBox(7).row(0).title, QStringLiteral("Starlog #330"));
    // While an archive is shown, neither week button is shown pressed.
    EXPECT_FALSE(session.main.twPressed || session.main.nwPressed);
    // The archive's favorites are ticked, but neither week's stored ticks change.
    EXPECT_EQ(session.printWindow.ArchiveWeek, QStringList({"Astonishing X-Men #8", "Batman #636"}));
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeekTicks);
    EXPECT_EQ(session.printWindow.NextWeek, nextWeekTicks);
    EXPECT_TRUE(prompter.messages.isEmpty());

    window().ThisWeekButton_Action();
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: March 9, 2005"));
    EXPECT_EQ(session.printWindow.FormattedDate, thisWeekDate);
    EXPECT_TRUE(others.isTicked(0)) << "the user's own tick is back";
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeekTicks);
    window().NextWeek_Action();
    EXPECT_EQ(session.printWindow.NextWeek, nextWeekTicks);
}

// Two kinds of failed View are tested: a file deleted after the list was made, and a name not
// dated like an archive. Each gives one message naming the file, and the window and the main
// window's week stay as they were.
TEST_F(ArchiveWindowTest, AnArchiveThatCannotBeReadIsReportedAndChangesNothing)
{
    putArchive(QStringLiteral("notes.txt"));
    putArchive(QStringLiteral("2004-12-29.txt"));
    const QString caption = session.main.weekText();
    const int rowsBefore = session.main.listBox(2).rowCount();
    QPointer<ArchiveWindow> w = open();

    // Gone since the list was made.
    QFile::remove(archiveFolder() + QStringLiteral("/2004-12-29.txt"));
    select(w, QStringLiteral("2004-12-29.txt"));
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("2004-12-29.txt")))
        << prompter.messages[0].toStdString();

    // Not named like an archive: never opened.
    select(w, QStringLiteral("notes.txt"));
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains(QStringLiteral("notes.txt")));

    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(session.main.weekText(), caption);
    EXPECT_EQ(session.main.listBox(2).rowCount(), rowsBefore);
    EXPECT_TRUE(session.main.twPressed);
}

// A file whose name holds a right-to-left override ("2005-03-09 " U+202E "gnp.txt", shown as
// "2005-03-09 txt.png") is named in the alert set apart: the heading's own words read as
// written, as the alert shows them.
TEST_F(ArchiveWindowTest, ANameThatTurnsTextAroundTurnsNothingOfTheAlert)
{
    // The alert is expected to set the name apart with U+2068 and U+2069 isolates inside the curly
    // quotes, so the override cannot reorder the heading's own words.
    const QString name = QStringLiteral("2005-03-09 \u202Egnp.txt");
    putArchive(name, "Dear reader,\nno list today.\n");
    QPointer<ArchiveWindow> w = open();
    select(w, name);
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    ASSERT_EQ(prompter.alerts.size(), 1);
    const FakePrompter::Alert alert = prompter.alerts[0];
    EXPECT_EQ(alert.heading.toStdString(),
              "The archived list \u201C\u20682005-03-09 \u202Egnp.txt\u2069\u201D could not be shown.");

    // Builds a real MessageAlert from the heading the fake prompter recorded, so the order in
    // which the words are drawn can be checked; an empty result means every word is shown in
    // order.
    MessageAlert shown(alert.heading, alert.message, w);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown, VARNOLT_WAIT_TIMEOUT_MS));
    const auto *heading = shown.findChild<QTextEdit *>(QStringLiteral("HeadingText"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(wordsNotShownInOrder(*heading).join(u' ').toStdString(), "");
}

// With no row chosen, each button beeps once, no file goes, and the window stays open.
TEST_F(ArchiveWindowTest, WithoutASelectionViewAndDeleteBeep)
{
    QPointer<ArchiveWindow> w = open();
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    QTest::mouseClick(button(w, "DeleteButton"), Qt::LeftButton);
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_EQ(filesLeft(), QStringList({"2005-03-02.txt"}));
    EXPECT_TRUE(w->isVisible());
}

// The button deletes at once, with no sheet and no sound, and only the file of the selected row
// goes, even though "2005-03-02.txt" shows the same date.
TEST_F(ArchiveWindowTest, DeleteButtonRemovesExactlyTheSelectedRowsFile)
{
    putArchive(QStringLiteral("2005-03-02 copy.txt"));
    putArchive(QStringLiteral("2005-02-23.txt"));
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-03-02 copy.txt"));
    QTest::mouseClick(button(w, "DeleteButton"), Qt::LeftButton);

    EXPECT_EQ(filesLeft(), QStringList({"2005-02-23.txt", "2005-03-02.txt"}));
    EXPECT_EQ(rows(w), QStringList({"2005-02-23", "2005-03-02"}));
    EXPECT_EQ(countLine(w), QStringLiteral("There are 2 archived comic lists saved"));
    // The selection is cleared after the delete, so the next View beeps until a row is chosen
    // again.
    EXPECT_EQ(w->selectedEntry(), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty()) << "the button deletes without a sound";
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    EXPECT_EQ(sounds.beeps, 1);

    // Viewing right after a delete opens the week of the row chosen.
    select(w, QStringLiteral("2005-03-02.txt"));
    QTest::mouseClick(button(w, "ViewButton"), Qt::LeftButton);
    ASSERT_EVENTUALLY(w.isNull());
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: March 2, 2005"));
}

TEST_F(ArchiveWindowTest, DeletingTheLastArchiveDisablesTheButtons)
{
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-03-02.txt"));
    QTest::mouseClick(button(w, "DeleteButton"), Qt::LeftButton);
    EXPECT_TRUE(filesLeft().isEmpty());
    EXPECT_EQ(countLine(w), QStringLiteral("No archived comic lists have been saved"));
    EXPECT_FALSE(button(w, "ViewButton")->isEnabled());
    EXPECT_FALSE(button(w, "DeleteButton")->isEnabled());
}

// A name not dated like an archive is refused with a message, and the file is kept.
TEST_F(ArchiveWindowTest, ANameThatIsNoArchiveIsNeverDeleted)
{
    putArchive(QStringLiteral("notes.txt"), "mine");
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("notes.txt"));
    QTest::mouseClick(button(w, "DeleteButton"), Qt::LeftButton);
    EXPECT_EQ(filesLeft(), QStringList({"2005-03-02.txt", "notes.txt"}));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("notes.txt")));
}

struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // true presses the sheet's PushButton1 (OK); false presses PushButton2 (Cancel).
    bool confirm; // OK, else Cancel
};

class ArchiveDeleteKeys : public ArchiveWindowTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Delete and Ctrl+Backspace on the list open the archive confirmation sheet in place of deleting.
// Only OK removes the file, plays the delete sound and clears the selection; Cancel leaves the
// file and the selected row as they were.
TEST_P(ArchiveDeleteKeys, AskFirstThenDeleteOnOkOnly)
{
    const KeyCase &c = GetParam();
    putArchive(QStringLiteral("2005-02-23.txt"));
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-02-23.txt"));
    focusOn(list(w));
    pressKey(c.key, c.modifiers);

    QPointer<DeleteConfirm> sheet = w->deleteConfirm();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->isFavoritesMode());
    EXPECT_EQ(sheet->headingText(), DeleteConfirm::ArchiveHeading);
    EXPECT_EQ(filesLeft().size(), 2) << "nothing is deleted before the answer";

    QTest::mouseClick(sheet->findChild<QPushButton *>(c.confirm ? "PushButton1" : "PushButton2"),
                      Qt::LeftButton);
    ASSERT_EVENTUALLY(sheet.isNull());
    if (c.confirm) {
        EXPECT_EQ(filesLeft(), QStringList({"2005-03-02.txt"}));
        EXPECT_EQ(rows(w), QStringList({"2005-03-02"}));
        EXPECT_EQ(countLine(w), QStringLiteral("There is 1 archived comic list saved"));
        EXPECT_EQ(sounds.played, QList<Sound>({Sound::Delete}));
        EXPECT_EQ(w->selectedEntry(), nullptr);
    } else {
        EXPECT_EQ(filesLeft(), QStringList({"2005-02-23.txt", "2005-03-02.txt"}));
        EXPECT_TRUE(sounds.played.isEmpty());
        ASSERT_NE(w->selectedEntry(), nullptr);
        EXPECT_EQ(w->selectedEntry()->fileName, QStringLiteral("2005-02-23.txt"));
    }
    EXPECT_EQ(sounds.beeps, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveDeleteKeys,
    ::testing::Values(KeyCase{"ForwardDeleteOk", Qt::Key_Delete, Qt::NoModifier, true},
                      KeyCase{"ForwardDeleteCancel", Qt::Key_Delete, Qt::NoModifier, false},
                      KeyCase{"CtrlBackspaceOk", Qt::Key_Backspace, Qt::ControlModifier, true},
                      KeyCase{"CtrlBackspaceCancel", Qt::Key_Backspace, Qt::ControlModifier, false}),
    [](const auto &info) { return std::string(info.param.name); });

// With sounds turned off in the preferences, confirming by a direct call to OK still deletes the
// file but plays nothing.
TEST_F(ArchiveWindowTest, ConfirmingWithSoundsOffPlaysNothing)
{
    session.prefs.UseSoundsCheckValue = QStringLiteral("false");
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-03-02.txt"));
    // The key is sent to the list directly, and the test checks only that the confirmation sheet
    // was made.
    QTest::keyClick(list(w), Qt::Key_Delete);
    ASSERT_NE(w->deleteConfirm(), nullptr);
    w->deleteConfirm()->PushButton1_Action();
    EXPECT_TRUE(filesLeft().isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(ArchiveWindowTest, KeysCloseAndViewAndTheCommandKeepsTheOpenWindow)
{
    putArchive(QStringLiteral("2005-02-23.txt"));
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-02-23.txt"));
    // The menu item brings back the same window, rows and selection as they are.
    program->menu().item(QStringLiteral("FileOpen"))->trigger();
    EXPECT_EQ(archives().archiveWindow(), w.data());
    ASSERT_NE(w->selectedEntry(), nullptr);
    EXPECT_EQ(w->selectedEntry()->fileName, QStringLiteral("2005-02-23.txt"));

    // Ctrl+W and Ctrl+Shift+W each close the window. The command then reports no open window, so
    // the next open() builds a new one.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                             Qt::ControlModifier | Qt::ShiftModifier}) {
        QPointer<ArchiveWindow> shown = open();
        focusOn(list(shown));
        pressKey(Qt::Key_W, mods);
        ASSERT_EVENTUALLY(shown.isNull());
        EXPECT_EQ(archives().archiveWindow(), nullptr);
    }

    w = open();
    QTest::keyClick(list(w), Qt::Key_Escape);
    ASSERT_EVENTUALLY(w.isNull());

    // A new window reads the folder afresh; Return is View.
    putArchive(QStringLiteral("2004-12-29.txt"));
    w = open();
    EXPECT_EQ(rows(w), QStringList({"2004-12-29", "2005-02-23", "2005-03-02"}));
    select(w, QStringLiteral("2005-03-02.txt"));
    QTest::keyClick(list(w), Qt::Key_Return);
    ASSERT_EVENTUALLY(w.isNull());
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: March 2, 2005"));
}

// Sorting by the heading turns the date order around. The selected entry is still
// "2005-02-23.txt", although its row stays in the middle of the list.
TEST_F(ArchiveWindowTest, TheHeadingReversesTheOrderAndKeepsTheSelection)
{
    putArchive(QStringLiteral("2005-02-23.txt"));
    putArchive(QStringLiteral("2004-12-29.txt"));
    QPointer<ArchiveWindow> w = open();
    select(w, QStringLiteral("2005-02-23.txt"));
    list(w)->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(rows(w), QStringList({"2005-03-02", "2005-02-23", "2004-12-29"}));
    EXPECT_EQ(w->selectedEntry()->fileName, QStringLiteral("2005-02-23.txt"));
}

} // namespace
} // namespace varnolt::test
