#include "core/app/Globals.h"
#include "core/app/GlobalsWeekOperations.h"
#include "core/mainwindow/WeekSwitch.h"
#include "core/selection/SelectionState.h"

#include "SelectionFixture.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace varnolt;
using test::row;

namespace {

std::u16string_view units(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.constData()), size_t(s.size())};
}

// After every user's tick, and whatever the program did between ticks, the figures and the
// Current Selections list must be those the rows give at that moment, and this week's stored
// ticks the same list.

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

// A week's worth of rows in one list.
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

    // The figures worked out from the rows as they stand: the ticked titles in title order
    // (folded title, then title), the ticked and all rows of each list and the ticked prices.
    void expectCountedAsTheRowsAre(const std::string &where)
    {
        SCOPED_TRACE(where);
        QStringList titles;
        int selected = 0;
        int rows = 0;
        qint64 baseCents = 0;
        const SelectionState &counted = session.selection;
        for (int n = 1; n <= 8; ++n) {
            int selectedHere = 0;
            for (const ReleaseRow &r : list(n).rows()) {
                if (!r.ticked)
                    continue;
                ++selectedHere;
                titles << r.title;
                baseCents += r.priceCents;
            }
            EXPECT_TRUE(counted.countText(n).startsWith(
                QStringLiteral("%1 out of %2 ").arg(selectedHere).arg(list(n).rowCount())))
                << "list " << n << ": " << counted.countText(n).toStdString();
            selected += selectedHere;
            rows += list(n).rowCount();
        }
        std::stable_sort(titles.begin(), titles.end(), [](const QString &a, const QString &b) {
            const QString fa = a.toCaseFolded(), fb = b.toCaseFolded();
            return fa != fb ? units(fa) < units(fb) : units(a) < units(b);
        });
        EXPECT_EQ(counted.currentList(), titles);
        EXPECT_EQ(session.printWindow.ThisWeek, titles);
        EXPECT_EQ(session.selection.tickedTitles(), titles);
        EXPECT_EQ(counted.totals().selected, selected);
        EXPECT_EQ(counted.totals().rows, rows);
        EXPECT_EQ(counted.totals().baseCents, baseCents);
        const SelectionTotals expected =
            SelectionTotals::compute(selected, rows, baseCents, session.discount, session.tax);
        EXPECT_EQ(counted.totalSelected(), expected.totalSelectedText());
        EXPECT_EQ(counted.detailText(), expected.detailText());
    }
};

TEST_P(TickRecountTest, CountsTheRowsAsTheyAreAfterEveryStep)
{
    GlobalsWeekOperations operations(session);
    WeekSwitch weekSwitch(session.main, session.printWindow, session.feedback(), operations);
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
        expectCountedAsTheRowsAre("step " + std::to_string(++k));
    }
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
        // A long list: ticks at its ends and in ranges, many ticks before one recount, and
        // unticking in steps.
        TickCase{"LongListTickedAndUntickedInRanges",
                 {{Step::ManyRows, 3, 0, true}, {Step::Click, 3, 0, false}, {Step::Click, 3, 0, true},
                  {Step::Click, 3, ManyRowCount - 1, false}, {Step::Click, 8, 1, true},
                  {Step::ClickRange, 3, 250, false, 12}, {Step::ClickRange, 3, 250, true, 12},
                  {Step::ClickRange, 3, 505, false, 12}, {Step::ClickRange, 3, 760, false, 12},
                  {Step::ClickRange, 3, 1020, false, 12}, {Step::ClickRange, 3, 505, true, 12},
                  {Step::Click, 3, ManyRowCount - 1, true}, {Step::ClickRange, 3, 100, false, 200},
                  {Step::ClickRange, 3, 100, true, 60}}},
        // Ticked from nothing to every row, then unticked to none.
        TickCase{"LongListFromNoneToAllAndBack",
                 {{Step::ManyRows, 3, 0, false}, {Step::Click, 2, 3, false}, {Step::Click, 4, 0, false},
                  {Step::ClickRange, 3, 0, true, 800}, {Step::ClickRange, 3, 800, true, ManyRowCount - 800},
                  {Step::ClickRange, 3, 0, false, ManyRowCount}}},
        TickCase{"ProgramTicksAndNewRowsBetweenClicks",
                 {{Step::Click, 1, 0, true}, {Step::ProgramTicksAll, 4, 0, true}, {Step::Click, 4, 0, false},
                  {Step::ReplaceRows, 4, 0, true}, {Step::Click, 4, 1, true}, {Step::Click, 4, 0, false},
                  {Step::ProgramTicksAll, 1, 0, false}, {Step::Click, 1, 4, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
