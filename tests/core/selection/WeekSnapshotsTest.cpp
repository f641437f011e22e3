/*
 * Checks how the ticked rows become week snapshots in PrintWindow and how a snapshot becomes ticks
 * again. SnapshotTest sets up rows in lists 1, 5 and 8 with this week shown. The Save calls and a
 * user's tick routed through WeekSwitch store one sorted title per ticked row into the week that
 * is shown. A change made after the last recount forces the snapshot to be built from the rows as
 * they are. RestoreTest ticks rows whose whole title matches a snapshot entry, ignoring case, and
 * never unticks any row.
 */
#include "core/app/Globals.h"
#include "core/app/GlobalsWeekOperations.h"
#include "core/mainwindow/WeekSwitch.h"
#include "core/selection/SelectionPasses.h"

#include "SelectionFixture.h"

#include <QSignalSpy>

using namespace varnolt;
using test::row;

namespace {

// Five of the six rows are ticked: the empty title, both "Zorro #1" rows, "Wizard #154" and
// "Archie #3". "Hellboy #4" is left unticked, so a later tick can raise the count to 6 of 6.
class SnapshotTest : public test::SelectionTest
{
protected:
    void SetUp() override
    {
        setList(1, {row("Zorro #1", "1.00", true), row("Hellboy #4", "1.00"), row("", "1.00", true)});
        setList(5, {row("Wizard #154", "1.00", true)});
        setList(8, {row("Archie #3", "1.00", true), row("Zorro #1", "1.00", true)});
        session.main.twPressed = true;
    }
};

// The empty title sorts first, and "Zorro #1" appears twice because it is ticked in two lists.
TEST_F(SnapshotTest, HoldsOneSortedTitlePerTickedRow)
{
    Globals::SaveThisWeeksSelections(session);
    const QStringList expected = {"", "Archie #3", "Wizard #154", "Zorro #1", "Zorro #1"};
    EXPECT_EQ(session.printWindow.ThisWeek, expected);
    // Taken again it is rebuilt, not appended to.
    Globals::SaveThisWeeksSelections(session);
    EXPECT_EQ(session.printWindow.ThisWeek, expected);
    EXPECT_TRUE(session.printWindow.NextWeek.isEmpty());

    // Unticking "Archie #3" in list 8 changes only the NextWeek snapshot taken after it; ThisWeek
    // keeps the list it already stored.
    list(8).setTicked(0, false);
    Globals::SaveNextWeeksSelections(session);
    EXPECT_EQ(session.printWindow.NextWeek, QStringList({"", "Wizard #154", "Zorro #1", "Zorro #1"}));
    EXPECT_EQ(session.printWindow.ThisWeek, expected);
}

// One parameter set: a name used for the test's name, the two shown-week flags, and a pointer to
// the PrintWindow member that should receive the snapshot.
struct FlagCase
{
    const char *name;
    bool twPressed;
    bool nwPressed;
    QStringList PrintWindow::*stored;
};

class CellActionTest : public SnapshotTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(CellActionTest, UserTickRecountsAndStoresTheShownWeek)
{
    const FlagCase &c = GetParam();
    PrintWindow &store = session.printWindow;
    // All three weeks start as {"old"}, so any week the tick should leave alone can be checked as
    // unchanged.
    store.ThisWeek = store.NextWeek = store.ArchiveWeek = QStringList({"old"});
    session.main.twPressed = c.twPressed;
    session.main.nwPressed = c.nwPressed;

    // Ticks "Hellboy #4" through the check-state role, the way a click does, which brings the
    // count to six rows at $1.00 each.
    list(1).setData(list(1).index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // What the main window does with a user's tick: the week switch's recount and store.
    GlobalsWeekOperations operations(session);
    WeekSwitch(session.main, session.printWindow, session.feedback(), operations).userTicked();

    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("6 out of 6 titles selected totalling $6.00."));
    // Only the member named by c.stored gets the six titles; the other two must still hold
    // {"old"}.
    for (QStringList PrintWindow::*list : {&PrintWindow::ThisWeek, &PrintWindow::NextWeek,
                                           &PrintWindow::ArchiveWeek}) {
        if (list == c.stored)
            EXPECT_EQ((store.*list).size(), 6);
        else
            EXPECT_EQ(store.*list, QStringList({"old"}));
    }
}

// Each instance is named from FlagCase::name, for example
// "Flags/CellActionTest.UserTickRecountsAndStoresTheShownWeek/ThisWeekShown".
INSTANTIATE_TEST_SUITE_P(
    Flags, CellActionTest,
    ::testing::Values(FlagCase{"ThisWeekShown", true, false, &PrintWindow::ThisWeek},
                      FlagCase{"NextWeekShown", false, true, &PrintWindow::NextWeek},
                      FlagCase{"ArchiveShown", false, false, &PrintWindow::ArchiveWeek}),
    [](const auto &info) { return std::string(info.param.name); });

// A user's tick builds the ticked titles once: the snapshot is the recount's own list.
TEST_F(SnapshotTest, TickStoresTheRecountsListWithoutBuildingItAgain)
{
    list(1).setData(list(1).index(1, 0), Qt::Checked, Qt::CheckStateRole);
    GlobalsWeekOperations operations(session);
    WeekSwitch(session.main, session.printWindow, session.feedback(), operations).userTicked();

    const QStringList expected = {"", "Archie #3", "Hellboy #4", "Wizard #154", "Zorro #1", "Zorro #1"};
    EXPECT_EQ(session.selection.currentList(), expected);
    EXPECT_EQ(session.printWindow.ThisWeek, expected);
    // isSharedWith is true only when both QStringLists share one data block, so the snapshot is
    // the recount's list itself and was not rebuilt row by row.
    EXPECT_TRUE(session.printWindow.ThisWeek.isSharedWith(session.selection.currentList()))
        << "the snapshot walked the rows a second time";
}

// A change of the lists after the last recount, with no recount since: the snapshot must
// come from the rows as they are, not from the recount's list.
struct ChangeCase
{
    const char *name;
    // Applied to the main window state after a recount and before the snapshot is saved.
    void (*change)(MainWindowState &main);
};

class ChangeAfterRecountTest : public SnapshotTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangeAfterRecountTest, SnapshotFollowsTheRows)
{
    Globals::CountSelectedTitles(session);
    const QStringList counted = session.selection.currentList();
    // Every case must change the ticked titles; otherwise the EXPECT_NE below fails and the case
    // tests nothing.
    GetParam().change(session.main);
    Globals::SaveThisWeeksSelections(session);

    const QStringList asTheRowsAre =
        SelectionPasses::tickedTitles(session.main, session.selection.titleOrder());
    EXPECT_NE(asTheRowsAre, counted) << "the change should change the ticked titles";
    EXPECT_EQ(session.printWindow.ThisWeek, asTheRowsAre);

    // Counted again, the snapshot is the recount's list once more.
    Globals::CountSelectedTitles(session);
    Globals::SaveThisWeeksSelections(session);
    EXPECT_EQ(session.printWindow.ThisWeek, asTheRowsAre);
    EXPECT_TRUE(session.printWindow.ThisWeek.isSharedWith(session.selection.currentList()));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeAfterRecountTest,
    ::testing::Values(
        ChangeCase{"ProgramTick", [](MainWindowState &m) { m.listBox(1).setTicked(1, true); }},
        ChangeCase{"ProgramTicksOfAList",
                   [](MainWindowState &m) { m.listBox(8).setTicks({false, true}); }},
        ChangeCase{"UserClickNotYetCounted",
                   [](MainWindowState &m) {
                       // This changes the check state as a user's click does, but no WeekSwitch
                       // recount follows it.
                       ReleaseListModel &list = m.listBox(5);
                       list.setData(list.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
                   }},
        ChangeCase{"RowsReplaced",
                   [](MainWindowState &m) { m.listBox(8).setRows({row("Aliens #1", "1.00", true)}); }},
        ChangeCase{"RowAppended",
                   [](MainWindowState &m) { m.listBox(5).appendRow(row("Batman #1", "1.00", true)); }},
        ChangeCase{"ListCleared", [](MainWindowState &m) { m.listBox(1).clear(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// With both flags false, neither Save call may overwrite the stored lists.
TEST_F(SnapshotTest, NoWeekShownStoresIntoNeitherWeek)
{
    // While an archived week is shown the lists hold neither week.
    session.main.twPressed = session.main.nwPressed = false;
    session.printWindow.ThisWeek = {"mine"};
    session.printWindow.NextWeek = {"next"};
    Globals::SaveThisWeeksSelections(session);
    Globals::SaveNextWeeksSelections(session);
    EXPECT_EQ(session.printWindow.ThisWeek, QStringList({"mine"}));
    EXPECT_EQ(session.printWindow.NextWeek, QStringList({"next"}));
}

// Six rows, of which only "Superman #205" is ticked. The titles differ in case, in a longer
// variant, and in one empty title.
class RestoreTest : public test::SelectionTest
{
protected:
    void SetUp() override
    {
        setList(2, {row("Batman #600"), row("Batman #600 Variant"), row("Superman #205", "1.00", true)});
        setList(4, {row("BATMAN #600"), row("")});
        setList(6, {row("Machine Man #1")});
    }
};

TEST_F(RestoreTest, TicksWholeTitlesIgnoringCaseAndNeverUnticks)
{
    // "batman #600" matches both "Batman #600" and "BATMAN #600" but not "Batman #600 Variant".
    // "Machine Man" and "Man #1" are only parts of "Machine Man #1", so they tick nothing. The
    // repeated entry adds no second tick.
    session.printWindow.ThisWeek = {"batman #600", "Machine Man", "Man #1", "batman #600"};
    session.printWindow.NextWeek = {"Machine Man #1"};
    QSignalSpy userTicks(&list(2), &ReleaseListModel::userTicked);
    Globals::LoadThisWeeksSelections(session);
    // Both rows that bear the title, in two lists; neither part of a title nor a longer one.
    EXPECT_EQ(tickedAll(), QStringList({"Batman #600", "Superman #205", "BATMAN #600"}));
    // A restore ticks rows as the program, so the user-tick signal must not fire.
    EXPECT_EQ(userTicks.count(), 0);
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("3 out of 6 titles selected totalling $3.00."));
    EXPECT_EQ(session.printWindow.ThisWeek.size(), 4); // the source is only read

    Globals::LoadNextWeeksSelections(session);
    // Loading NextWeek ticks the one row whose title equals its entry exactly.
    EXPECT_EQ(ticked(6), QStringList({"Machine Man #1"}));
}

TEST_F(RestoreTest, EmptyEntryTicksEmptyTitlesAndEmptySnapshotStillRecounts)
{
    // An empty entry matches only the empty title in list 4.
    session.printWindow.NextWeek = {""};
    Globals::LoadNextWeeksSelections(session);
    EXPECT_EQ(tickedAll(), QStringList({"Superman #205", ""}));

    session.printWindow.ThisWeek.clear();
    list(2).setTicked(2, false);
    // Even with an empty snapshot the load recounts. The empty-title row stays ticked because
    // loading never unticks, which leaves 1 of 6 rows at $1.00.
    Globals::LoadThisWeeksSelections(session);
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("1 out of 6 titles selected totalling $1.00."));
}

} // namespace
