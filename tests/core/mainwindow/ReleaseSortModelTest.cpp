/*
 * Tests a sorting view over a release list. ReleaseSortModel wraps a ReleaseListModel and shows
 * its rows ordered by the column and direction last given to sort(). ReleaseOrder::rowLessThan is
 * the row comparison the view must agree with, and ReleaseOrder::sortAsShown orders a subset of
 * row numbers by the heading stored on the list. The tests use the fixture's six rows or replace
 * them with setRows, while a QAbstractItemModelTester watches the view for broken model rules.
 * They check the order of each column, that rows never tie, that replacing, ticking and appending
 * rows keep the view consistent, and that headings and flags match the plain proxy answers.
 */
#include "core/mainwindow/ReleaseListModel.h"
#include "core/mainwindow/ReleaseOrder.h"
#include "core/mainwindow/ReleaseSortModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace varnolt;

namespace {

// Reads the display text of column c for each top-level row, top to bottom, so that a whole order
// can be compared as one list.
QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out;
}

// Builds a row from UTF-8 literals, so titles outside ASCII reach the model intact.
ReleaseRow row(const char *title, const char *code, const char *price)
{
    return ReleaseRow::make(QString::fromUtf8(title), QString::fromUtf8(code),
                            QString::fromUtf8(price));
}

class ReleaseSort : public ::testing::Test
{
protected:
    // Declaration order matters: the view refers to the list and the tester refers to the view.
    // Each must therefore be built after, and destroyed before, what it watches.
    ReleaseListModel releases{1};
    ReleaseSortModel sorted{&releases};
    // Fatal mode stops the test at the first model rule the view breaks while it sorts or follows
    // a change in the list.
    QAbstractItemModelTester tester{&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal};

    void SetUp() override
    {
        // Row 3 differs from row 1 only in case, three rows share 2.99, one price is empty, one
        // price is not a number, and one code is in lower case, so each column has a case that
        // needs breaking.
        releases.setRows({row("superman #205", "MAR04-3", "10.00"),
                          row("Batman #627", "mar04-10", "2.99"),
                          row("Aliens", "MAR04-1", ""),
                          row("BATMAN #627", "MAR04-2", "2.99"),
                          row("Catwoman", "MAR04-4", "PI"),
                          row("Avengers", "MAR04-5", "2.99")});
    }
};

TEST_F(ReleaseSort, TitlesSortIgnoringCaseThenExactly)
{
    sorted.sort(ReleaseListModel::TitleColumn, Qt::AscendingOrder);
    // "BATMAN #627" comes before "Batman #627": the two are equal once case is ignored, so they
    // are then compared exactly, and upper case goes first.
    EXPECT_EQ(column(sorted, 0), QStringList({"Aliens", "Avengers", "BATMAN #627", "Batman #627",
                                              "Catwoman", "superman #205"}));
}

TEST_F(ReleaseSort, PricesSortAsNumbersWithNonNumbersAsZero)
{
    sorted.sort(ReleaseListModel::PriceColumn, Qt::AscendingOrder);
    // 2.99 before 10.00; "" and "PI" read 0; equal prices keep their file order.
    EXPECT_EQ(column(sorted, 2), QStringList({"", "PI", "2.99", "2.99", "2.99", "10.00"}));
    // Shown rows 2 to 4 are the three 2.99 rows, which are source rows 1, 3 and 5 in that order.
    EXPECT_EQ(column(sorted, 0).mid(2, 3),
              QStringList({"Batman #627", "BATMAN #627", "Avengers"}));

    sorted.sort(ReleaseListModel::PriceColumn, Qt::DescendingOrder);
    // As text, "PI" would lead a descending list; as a number it reads 0, so 10.00 leads.
    EXPECT_EQ(column(sorted, 2).first(), QStringLiteral("10.00"));
}

TEST_F(ReleaseSort, CodesSortAsTextIgnoringCase)
{
    sorted.sort(ReleaseListModel::CodeColumn, Qt::AscendingOrder);
    // The order is text order, not numeric: "mar04-10" falls between "MAR04-1" and "MAR04-2", and
    // its lower case does not move it.
    EXPECT_EQ(column(sorted, 1), QStringList({"MAR04-1", "mar04-10", "MAR04-2", "MAR04-3",
                                              "MAR04-4", "MAR04-5"}));
}

TEST_F(ReleaseSort, EveryColumnIsAStrictWeakOrder)
{
    for (int c = 0; c < ReleaseListModel::ColumnCount; ++c) {
        // The comparison the view must follow, read straight from the list for column c.
        const auto less = [&](int a, int b) { return ReleaseOrder::rowLessThan(releases, a, b, c); };
        for (int a = 0; a < releases.rowCount(); ++a) {
            // Irreflexive, and of two different rows exactly one goes first (equal prices
            // and equal titles included).
            EXPECT_FALSE(less(a, a));
            for (int b = 0; b < releases.rowCount(); ++b) {
                if (a == b)
                    continue;
                // This asks more than a strict weak order does: no two distinct rows tie, so each
                // column has exactly one order and descending can be its exact reverse. On failure
                // the message names the column and both rows.
                EXPECT_NE(less(a, b), less(b, a)) << c << ' ' << a << ' ' << b;
            }
        }
    }
}

TEST_F(ReleaseSort, KeepsItsOrderWhenALoaderReplacesTheRows)
{
    sorted.sort(ReleaseListModel::PriceColumn, Qt::AscendingOrder);
    // The new file order is Z, Y. The view must re-sort under the price heading it still holds,
    // which puts 1.00 first.
    releases.setRows({row("Z", "1", "5.00"), row("Y", "2", "1.00")});
    EXPECT_EQ(column(sorted, 0), QStringList({"Y", "Z"}));
}

// Large random lists (shared prefixes, case twins, equal rows, letters outside ASCII, prices
// that read alike) show every column in both directions exactly as sorting the rows one by
// one with the list's order does.
TEST_F(ReleaseSort, ShowsEachColumnInTheOrderOfTheRowComparison)
{
    // A fixed seed means each run builds the same 600 rows, so a failure can be repeated.
    std::mt19937 rng(3);
    // pick(n) returns a uniform number from 0 to n - 1; the calls below match the array sizes of
    // 13 words and 6 prices.
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const char *const words[] = {"Amazing", "AMAZING", "Spider-Man", "spider", "#1", "#10", "",
                                 "Caf\u00e9", "CAF\u00c9", "\u00ff", "\u0101", "X-Men", "the"};
    const char *const prices[] = {"2.99", "10.00", "", "PI", "2.990", "0.5"};
    QList<ReleaseRow> rows;
    for (int i = 0; i < 600; ++i) {
        QStringList title;
        // Each title has zero to five words, so some titles are empty and many share a leading
        // word.
        for (int w = pick(6); w > 0; --w)
            title << QString::fromUtf8(words[pick(13)]);
        // There are only 50 codes for 600 rows, so codes repeat often and the code column must
        // break its ties some other way.
        rows << ReleaseRow::make(title.join(u' '), QStringLiteral("MAR04-%1").arg(pick(50)),
                                 QString::fromLatin1(prices[pick(6)]));
    }
    releases.setRows(rows);
    for (int c = 0; c < ReleaseListModel::ColumnCount; ++c) {
        QList<int> expected(releases.rowCount());
        std::iota(expected.begin(), expected.end(), 0);
        // The comparison leaves no ties, so std::sort gives the only possible order, and the view
        // must match it row for row.
        std::sort(expected.begin(), expected.end(), [&](int a, int b) {
            return ReleaseOrder::rowLessThan(releases, a, b, c);
        });
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            sorted.sort(c, order);
            QList<int> shown;
            for (int r = 0; r < sorted.rowCount(); ++r)
                shown << sorted.mapToSource(sorted.index(r, c)).row();
            QList<int> want = expected;
            if (order == Qt::DescendingOrder)
                std::reverse(want.begin(), want.end());
            // ASSERT ends the test at the first wrong column instead of printing hundreds of
            // differing rows.
            ASSERT_EQ(shown, want) << "column " << c << " order " << order;
        }
    }
}

// The ticked rows of a pull list (a scattered subset, given in no order) come out in the
// order the list shows for each heading and direction, as sorting them one by one does.
TEST_F(ReleaseSort, SortAsShownPutsASubsetInTheListsOrder)
{
    std::mt19937 rng(5);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // The words include case twins, accented and unaccented forms, and "ß" beside "ss".
    const char *const words[] = {"Amazing", "AMAZING", "amazing", "Spider-Man", "#1", "#10", "",
                                 "Caf\u00e9", "CAF\u00c9", "Cafe", "\u00df", "ss", "the"};
    QList<ReleaseRow> rows;
    for (int i = 0; i < 500; ++i) {
        QStringList title;
        for (int w = pick(4); w > 0; --w)
            title << QString::fromUtf8(words[pick(13)]);
        // Prices run from 0.99 to 4.99 in five steps, so many rows share a price.
        rows << ReleaseRow::make(title.join(u' '), QStringLiteral("MAR04-%1").arg(pick(40)),
                                 QStringLiteral("%1.99").arg(pick(5)));
    }
    releases.setRows(rows);
    QList<int> subset;
    // Steps of 1 to 3 leave out rows irregularly; row 0 is always taken.
    for (int i = 0; i < releases.rowCount(); i += 1 + pick(3))
        subset << i;
    // Shuffled with the same generator, so sortAsShown has to really sort and cannot pass by
    // keeping an input that is already in order.
    std::shuffle(subset.begin(), subset.end(), rng);
    for (int c = 0; c < ReleaseListModel::ColumnCount; ++c) {
        QList<int> expected = subset;
        std::sort(expected.begin(), expected.end(), [&](int a, int b) {
            return ReleaseOrder::rowLessThan(releases, a, b, c);
        });
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // The heading is set on the list itself, not on the view; sortAsShown reads it from
            // the list.
            releases.setSortHeading(c, order);
            QList<int> got = subset;
            // Sorts got in place.
            ReleaseOrder::sortAsShown(releases, got);
            QList<int> want = expected;
            if (order == Qt::DescendingOrder)
                std::reverse(want.begin(), want.end());
            EXPECT_EQ(got, want) << "column " << c << " order " << order;
        }
    }
}

TEST_F(ReleaseSort, ATickMapsToItsShownRowAndKeepsTheOrder)
{
    sorted.sort(ReleaseListModel::TitleColumn, Qt::AscendingOrder);
    // "Catwoman" is source row 4 and shown row 4; "superman #205", row 0, is shown last.
    const QPersistentModelIndex selected = sorted.index(5, 0);
    QSignalSpy layouts(&sorted, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&sorted, &QAbstractItemModel::dataChanged);
    // Ticks source row 0 through the list, not through the view.
    releases.setTicked(0, true);
    // Ticking changes no sort key, so the view sends no layout change. It sends one dataChanged,
    // mapped to shown row 5.
    EXPECT_EQ(layouts.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), sorted.index(5, 0));
    EXPECT_EQ(sorted.index(5, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A new sort moves the kept index with its row.
    sorted.sort(ReleaseListModel::PriceColumn, Qt::DescendingOrder);
    // The new sort sends exactly one layout change.
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(selected.row(), 0) << "10.00 is the dearest";
    EXPECT_EQ(selected.data().toString(), QStringLiteral("superman #205"));

    // An added row takes its sorted place.
    releases.appendRow(row("Zorro", "MAR04-9", "99.00"));
    EXPECT_EQ(sorted.index(0, 0).data().toString(), QStringLiteral("Zorro"));
    EXPECT_EQ(sorted.rowCount(), 7);
}

} // namespace

namespace {

// The sorted view answers headings and flags without sorting; the answers must stay those of
// the proxy's own mapping through the sorted rows, for an empty list (no headings) as well.
void expectProxyAnswers(ReleaseSortModel &sorted, const char *what)
{
    SCOPED_TRACE(what);
    // Calls made through this reference with the qualified name skip any override and give
    // QAbstractProxyModel's own answer.
    QAbstractProxyModel &proxy = sorted;
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // Sections -1 and ColumnCount lie just outside the valid range on each side, so
        // out-of-range answers are compared as well.
        for (int section = -1; section <= ReleaseListModel::ColumnCount; ++section) {
            for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::ToolTipRole)}) {
                EXPECT_EQ(sorted.headerData(section, orientation, role),
                          proxy.QAbstractProxyModel::headerData(section, orientation, role))
                    << "section " << section << " orientation " << orientation << " role " << role;
            }
        }
    }
    // An index belonging to another model; the view's flags for it must match the base proxy's.
    const ReleaseListModel other{2};
    const QModelIndex elsewhere = other.index(0, 0);
    // The default-constructed, invalid index.
    EXPECT_EQ(sorted.flags({}), proxy.QAbstractProxyModel::flags({}));
    EXPECT_EQ(sorted.flags(elsewhere), proxy.QAbstractProxyModel::flags(elsewhere));
    for (int r = 0; r < sorted.rowCount(); ++r) {
        for (int c = 0; c < sorted.columnCount(); ++c) {
            const QModelIndex at = sorted.index(r, c);
            EXPECT_EQ(sorted.flags(at), proxy.QAbstractProxyModel::flags(at)) << r << "," << c;
        }
    }
}

} // namespace

TEST_F(ReleaseSort, HeadingsAndFlagsAreThoseOfTheSortedRows)
{
    // The "no column" value -1 is checked alongside two real columns, each sorted descending.
    for (int column : {-1, int(ReleaseListModel::TitleColumn), int(ReleaseListModel::PriceColumn)}) {
        sorted.sort(column, Qt::DescendingOrder);
        expectProxyAnswers(sorted, "filled");
    }
    // Replacing the rows with none, and then with one, checks the answers again after each change.
    releases.setRows(QList<ReleaseRow>{});
    expectProxyAnswers(sorted, "empty");
    releases.setRows({row("Aliens", "MAR04-1", "")});
    expectProxyAnswers(sorted, "one row");
}
