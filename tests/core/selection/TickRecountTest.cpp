#include "core/app/Globals.h"
#include "core/app/GlobalsWeekOperations.h"
#include "core/mainwindow/WeekSwitch.h"
#include "core/selection/SelectionState.h"

#include "SelectionFixture.h"
#include "support/QtPrinters.h"

#include <string>
#include <vector>

using namespace varnolt;
using test::row;

namespace {

// A user's tick updates the last recount by the rows that changed. Whatever the sequence, the
// figures and the Current Selections list must be those a recount from nothing gives, and
// every snapshot taken on the way must keep what it held.

// One step: a user's click on row `row` of list `list` (tick or untick), or something the
// program does between clicks.
struct Step
{
    enum Kind {
        Click,
        ProgramTicksAll,
        ReplaceRows,
        ExclusionPass,
        ClickTwiceBeforeRecount,
        ManyRows,     // list `list` gets ManyRowCount rows "Series 0000".., ticked as `on`
        ClickRange,   // clicks on rows row .. row + count - 1, then one recount
    };
    Kind kind;
    int list = 0;
    int row = 0;
    bool on = true;
    int count = 1;
};

// Enough ticked titles for the recount's list to run over several chunks.
constexpr int ManyRowCount = 1586;

struct TickCase
{
    const char *name;
    std::vector<Step> steps;
};

class TickRecountTest : public test::SelectionTest, public ::testing::WithParamInterface<TickCase>
{
protected:
    void SetUp() override
    {
        // Duplicates within a list and across lists, titles equal once folded (case, accents
        // that fold alike) and titles that differ only by an accent, an excluded title, prices
        // and an empty price.
        setList(1, {row("Hellboy #1", "2.99"), row("HELLBOY #1", "2.99"), row("hellboy #1", "3.50"),
                    row("Zorro #1", "1.00"), row("Café Noir #1", "2.50")});
        setList(2, {row("Hellboy #1", "2.99"), row("CAFÉ NOIR #1", ""), row("Cafe Noir #1", "4.00"),
                    row("Batman Variant #600", "9.99", true)});
        setList(4, {row("X-Men #1", "3.99", true), row("ÉLAN VITAL #2", "3.50"),
                    row("élan vital #2", "3.50"), row("Straße #3", "5.00"), row("STRASSE #3", "5.00")});
        setList(8, {row("Statue", "199.99"), row("Zorro #1", "1.00")});
        setKeywords({"hellboy"}, {"variant"});
        session.prefs.DiscountFieldValue = QStringLiteral("10");
        session.prefs.TaxRateFieldValue = QStringLiteral("8.25");
        Globals::GetTaxAndDiscount(session);
        session.main.twPressed = true; // the ticks belong to this week's snapshot
        Globals::CountSelectedTitles(session);
    }

    void click(int n, int i, bool on)
    {
        list(n).setData(list(n).index(i, ReleaseListModel::TitleColumn),
                        on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // The figures of a recount from nothing over the same lists.
    void expectAsCountedAfresh(const std::string &where)
    {
        SCOPED_TRACE(where);
        SelectionState fresh(session.main);
        fresh.recount(session.discount, session.tax);
        const SelectionState &kept = session.selection;
        EXPECT_EQ(kept.currentList(), fresh.currentList());
        EXPECT_EQ(session.printWindow.ThisWeek, fresh.currentList());
        EXPECT_EQ(session.selection.tickedTitles(), fresh.currentList());
        EXPECT_EQ(kept.totalSelected(), fresh.totalSelected());
        EXPECT_EQ(kept.detailText(), fresh.detailText());
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(kept.countText(n), fresh.countText(n)) << "list " << n;
    }
};

TEST_P(TickRecountTest, MatchesARecountFromNothingAfterEveryStep)
{
    GlobalsWeekOperations operations(session);
    WeekSwitch weekSwitch(session.main, session.printWindow, session.feedback(), operations);
    // Each snapshot as taken, and a copy of it held elsewhere.
    std::vector<std::pair<TitleList, QStringList>> snapshots;
    int k = 0;
    for (const Step &step : GetParam().steps) {
        switch (step.kind) {
        case Step::Click:
            click(step.list, step.row, step.on);
            break;
        case Step::ClickTwiceBeforeRecount:
            click(step.list, step.row, step.on);
            click(step.list, step.row + 1, step.on);
            click(step.list, step.row, !step.on);
            break;
        case Step::ProgramTicksAll:
            list(step.list).setTicks(QList<bool>(list(step.list).rowCount(), step.on));
            break;
        case Step::ReplaceRows:
            setList(step.list, {row("Aliens #1", "1.00", true), row("ALIENS #1", "1.00"),
                                row("Zorro #1", "1.00", step.on)});
            break;
        case Step::ExclusionPass:
            Globals::SelectExclusions(session);
            break;
        case Step::ManyRows: {
            QList<ReleaseRow> rows;
            for (int i = 0; i < ManyRowCount; ++i)
                rows << row(QStringLiteral("Series %1").arg(i, 4, 10, QLatin1Char('0')), "1.25", step.on);
            setList(step.list, std::move(rows));
            break;
        }
        case Step::ClickRange:
            for (int i = step.row; i < step.row + step.count; ++i)
                click(step.list, i, step.on);
            break;
        }
        weekSwitch.userTicked(); // the recount and the snapshot, as after a click
        expectAsCountedAfresh("step " + std::to_string(++k));
        snapshots.emplace_back(session.printWindow.ThisWeek, session.printWindow.ThisWeek.toList());
    }
    for (const auto &[shared, copied] : snapshots)
        EXPECT_EQ(shared, copied);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TickRecountTest,
    ::testing::Values(
        TickCase{"TickUntickRetick",
                 {{Step::Click, 1, 3, true}, {Step::Click, 1, 3, false}, {Step::Click, 1, 3, true}}},
        TickCase{"DuplicateTitlesInOneListAndAcross",
                 {{Step::Click, 1, 0, true}, {Step::Click, 2, 0, true}, {Step::Click, 1, 1, true},
                  {Step::Click, 1, 2, true}, {Step::Click, 2, 0, false}, {Step::Click, 1, 0, false},
                  {Step::Click, 2, 0, true}, {Step::Click, 1, 1, false}}},
        TickCase{"TitlesEqualOnceFoldedOrApartByAnAccent",
                 {{Step::Click, 2, 1, true}, {Step::Click, 1, 4, true}, {Step::Click, 2, 2, true},
                  {Step::Click, 4, 2, true}, {Step::Click, 4, 1, true}, {Step::Click, 4, 4, true},
                  {Step::Click, 4, 3, true}, {Step::Click, 2, 1, false}, {Step::Click, 4, 1, false}}},
        TickCase{"ExcludedTitleTickedByHandThenByThePass",
                 {{Step::Click, 2, 3, false}, {Step::Click, 2, 3, true}, {Step::ExclusionPass},
                  {Step::Click, 2, 3, true}, {Step::Click, 8, 0, true}}},
        TickCase{"ClickThatChangesNothing", {{Step::Click, 4, 0, true}, {Step::Click, 8, 1, false}}},
        TickCase{"SeveralClicksBeforeOneRecount",
                 {{Step::ClickTwiceBeforeRecount, 1, 0, true}, {Step::ClickTwiceBeforeRecount, 4, 1, true},
                  {Step::ClickTwiceBeforeRecount, 1, 0, false}}},
        // Ticks that go to the ends of the list, and the list emptied and filled again.
        TickCase{"UntickToEmptyThenTickAtBothEnds",
                 {{Step::Click, 2, 3, false}, {Step::Click, 4, 0, false}, {Step::Click, 4, 0, true},
                  {Step::Click, 4, 0, false}, {Step::Click, 1, 3, true}, {Step::Click, 8, 0, true},
                  {Step::Click, 2, 2, true}, {Step::Click, 1, 4, true}, {Step::Click, 8, 1, true},
                  {Step::Click, 1, 3, false}, {Step::Click, 2, 2, false}}},
        // A list of several chunks: edits at its ends and around the places where chunks
        // meet, many ticks before one recount (a few and more than a recount updates by),
        // and unticking everything in steps.
        TickCase{"LongListEditsAtEndsAndChunkEdges",
                 {{Step::ManyRows, 3, 0, true}, {Step::Click, 3, 0, false}, {Step::Click, 3, 0, true},
                  {Step::Click, 3, ManyRowCount - 1, false}, {Step::Click, 8, 1, true},
                  {Step::ClickRange, 3, 250, false, 12}, {Step::ClickRange, 3, 250, true, 12},
                  {Step::ClickRange, 3, 505, false, 12}, {Step::ClickRange, 3, 760, false, 12},
                  {Step::ClickRange, 3, 1020, false, 12}, {Step::ClickRange, 3, 505, true, 12},
                  {Step::Click, 3, ManyRowCount - 1, true}, {Step::ClickRange, 3, 100, false, 200},
                  {Step::ClickRange, 3, 100, true, 60}}},
        // The list grown from nothing by user's ticks alone, so that its chunks fill up and
        // split: at the back, at the front and in the middle.
        TickCase{"LongListTickedInStepsFromNothing",
                 {{Step::ManyRows, 3, 0, false}, {Step::Click, 2, 3, false}, {Step::Click, 4, 0, false},
                  {Step::ClickRange, 3, 0, true, 60}, {Step::ClickRange, 3, 60, true, 60},
                  {Step::ClickRange, 3, 120, true, 60}, {Step::ClickRange, 3, 180, true, 60},
                  {Step::ClickRange, 3, 240, true, 60}, {Step::ClickRange, 3, 300, true, 60},
                  {Step::ClickRange, 3, 360, true, 60}, {Step::ClickRange, 3, 420, true, 60},
                  {Step::ClickRange, 3, 480, true, 60}, {Step::ClickRange, 3, 540, true, 60},
                  {Step::ClickRange, 3, 1500, true, 60}, {Step::ClickRange, 3, 1440, true, 60},
                  {Step::ClickRange, 3, 1380, true, 60}, {Step::ClickRange, 3, 1320, true, 60},
                  {Step::ClickRange, 3, 1260, true, 60}, {Step::ClickRange, 3, 1200, true, 60},
                  {Step::ClickRange, 3, 1140, true, 60}, {Step::ClickRange, 3, 1080, true, 60},
                  {Step::ClickRange, 3, 1020, true, 60}, {Step::ClickRange, 3, 960, true, 60},
                  {Step::ClickRange, 3, 800, true, 60}, {Step::ClickRange, 3, 860, true, 60},
                  {Step::ClickRange, 3, 740, true, 60}, {Step::ClickRange, 3, 680, true, 60},
                  {Step::ClickRange, 3, 620, true, 60}}},
        TickCase{"LongListUntickedToEmptyInSteps",
                 {{Step::ManyRows, 3, 0, true}, {Step::Click, 2, 3, false}, {Step::Click, 4, 0, false},
                  {Step::ClickRange, 3, 0, false, 60}, {Step::ClickRange, 3, 800, false, 60},
                  {Step::ClickRange, 3, 60, false, 60}, {Step::ClickRange, 3, 120, false, 60},
                  {Step::ClickRange, 3, 180, false, 60}, {Step::ClickRange, 3, 240, false, 60},
                  {Step::ClickRange, 3, 300, false, 60}, {Step::ClickRange, 3, 360, false, 60},
                  {Step::ClickRange, 3, 420, false, 60}, {Step::ClickRange, 3, 480, false, 60},
                  {Step::ClickRange, 3, 540, false, 60}, {Step::ClickRange, 3, 600, false, 60},
                  {Step::ClickRange, 3, 660, false, 60}, {Step::ClickRange, 3, 720, false, 60},
                  {Step::ClickRange, 3, 780, false, 20}, {Step::ClickRange, 3, 860, false, 60},
                  {Step::ClickRange, 3, 920, false, 60}, {Step::ClickRange, 3, 980, false, 60},
                  {Step::ClickRange, 3, 1040, false, 60}, {Step::ClickRange, 3, 1100, false, 60},
                  {Step::ClickRange, 3, 1160, false, 60}, {Step::ClickRange, 3, 1220, false, 60},
                  {Step::ClickRange, 3, 1280, false, 60}, {Step::ClickRange, 3, 1340, false, 60},
                  {Step::ClickRange, 3, 1400, false, 60}, {Step::ClickRange, 3, 1460, false, 60},
                  {Step::ClickRange, 3, 1520, false, ManyRowCount - 1520},
                  {Step::ClickRange, 3, 700, true, 30}}},
        TickCase{"ProgramTicksAndNewRowsBetweenClicks",
                 {{Step::Click, 1, 0, true}, {Step::ProgramTicksAll, 4, 0, true}, {Step::Click, 4, 0, false},
                  {Step::ReplaceRows, 4, 0, true}, {Step::Click, 4, 1, true}, {Step::Click, 4, 0, false},
                  {Step::ProgramTicksAll, 1, 0, false}, {Step::Click, 1, 4, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
