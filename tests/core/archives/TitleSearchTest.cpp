/*
 * Tests title search over a main window's numbered list boxes and the model that shows its
 * results. TitleSearch::find turns a query into FindResult records, each holding a title, a list
 * box, a row and the row's code. TitleSearch::locate later maps such a record back to a row, even
 * after the lists have been reloaded. FindResultModel holds a result list for a view, sorts it by
 * its title heading and hands records back by row.
 */
#include "core/archives/FindResultModel.h"
#include "core/archives/TitleSearch.h"
#include "core/mainwindow/MainWindowState.h"

#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

// Every row gets the same third field. The code defaults to "C", so rows differ by code only where
// a test sets one, as with box 6's second "Batman #627" with "D2".
ReleaseRow row(const char *title, const char *code = "C")
{
    return ReleaseRow::make(QString::fromUtf8(title), QString::fromUtf8(code), QStringLiteral("2.99"));
}

class TitleSearchTest : public ::testing::Test
{
protected:
    MainWindowState main;

    void SetUp() override
    {
        // Boxes 3 and 7 stay empty. With this data, results within each list come in ascending
        // title order while the row keeps its loaded position: box 1 yields "BPRD Hollow Earth"
        // (row 1) before "Hellboy #1" (row 0).
        main.listBox(1).setRows({row("Hellboy #1"), row("BPRD Hollow Earth")});
        main.listBox(2).setRows({row("Batman #627"), row("Green Lantern #178"), row("Batman Adventures #3")});
        main.listBox(4).setRows({row("X-Men #157"), row("Amazing Spider-Man #508")});
        main.listBox(5).setRows({row("Wizard #154 Batman Cover")});
        // Box 6 repeats box 2's "Batman #627", so results can hold equal titles from different
        // lists.
        main.listBox(6).setRows({row("Spawn #135"), row("Batman #627", "D2")});
        main.listBox(8).setRows({row("Batman Action Figure")});
    }

    // Each result is flattened to "title|list box name|row", for example "Batman Adventures
    // #3|ListBox2|2" for the third row loaded into box 2, so one comparison checks order, list and
    // row together.
    QStringList found(const QString &query)
    {
        QStringList out;
        for (const FindResult &r : TitleSearch::find(main, query))
            out << QStringLiteral("%1|%2|%3").arg(r.title, r.listBoxName()).arg(r.row);
        return out;
    }
};

TEST_F(TitleSearchTest, FindsInListBoxNumberOrderSoWizardComesBeforeOthers)
{
    // Lists are visited by ascending number, so box 5's Wizard cover falls between box 2's and box
    // 6's Batman titles. Box 2's row 1, Green Lantern, is skipped.
    EXPECT_EQ(found(QStringLiteral("batman")),
              QStringList({"Batman #627|ListBox2|0", "Batman Adventures #3|ListBox2|2",
                           "Wizard #154 Batman Cover|ListBox5|0", "Batman #627|ListBox6|1",
                           "Batman Action Figure|ListBox8|0"}));
}

struct QueryCase
{
    const char *name;
    const char *query;
    QStringList titles;
};

class TitleSearchQueries : public TitleSearchTest, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(TitleSearchQueries, MatchesAPlainSubstringIgnoringCase)
{
    QStringList titles;
    for (const FindResult &r : TitleSearch::find(main, QString::fromUtf8(GetParam().query)))
        titles << r.title;
    EXPECT_EQ(titles, GetParam().titles);
}

// "man " matches "Amazing Spider-Man #508" but not "X-Men #157", which has "men ". A single blank
// matches all eleven titles, since each has a space. The "*" in "bat*" is matched literally. An
// empty query returns nothing even though every title contains it.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleSearchQueries,
    ::testing::Values(
        QueryCase{"LowerFindsUpper", "hellboy", {"Hellboy #1"}},
        QueryCase{"UpperFindsLower", "HOLLOW EARTH", {"BPRD Hollow Earth"}},
        QueryCase{"TrailingSpaceNeedsASpaceAfter", "man ",
                  {"Batman #627", "Batman Adventures #3", "Amazing Spider-Man #508", "Wizard #154 Batman Cover",
                   "Batman #627", "Batman Action Figure"}},
        QueryCase{"OneSpaceFindsEveryTitleWithASpace", " ",
                  {"BPRD Hollow Earth", "Hellboy #1", "Batman #627", "Batman Adventures #3", "Green Lantern #178",
                   "Amazing Spider-Man #508", "X-Men #157", "Wizard #154 Batman Cover", "Batman #627",
                   "Spawn #135", "Batman Action Figure"}},
        QueryCase{"NoWildcards", "bat*", {}},
        QueryCase{"NothingMatches", "superman", {}},
        QueryCase{"EmptyFindsNothing", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TitleSearchTest, WithinAListFollowsTheOrderTheListShows)
{
    // The model keeps file order; the list shows it by its sort heading.
    main.listBox(2).setSortHeading(ReleaseListModel::TitleColumn, Qt::DescendingOrder);
    EXPECT_EQ(found(QStringLiteral("batman")).mid(0, 2),
              QStringList({"Batman Adventures #3|ListBox2|2", "Batman #627|ListBox2|0"}));
    // Only box 2's order changed: box 6's copy is still found at its loaded row 1.
    EXPECT_TRUE(found(QStringLiteral("batman")).contains(QStringLiteral("Batman #627|ListBox6|1")));
}

TEST_F(TitleSearchTest, LocateChecksTheStoredRowAgainstItsTitle)
{
    const QList<FindResult> results = TitleSearch::find(main, QStringLiteral("lantern"));
    ASSERT_EQ(results.size(), 1);
    const FindResult lantern = results[0];
    // With the lists unchanged, the stored row 1 still carries the stored title, so it is returned
    // as it is.
    EXPECT_EQ(TitleSearch::locate(main, lantern), 1);

    // Reloaded with the title further down: it is found where it stands now.
    main.listBox(2).setRows({row("Flash #210"), row("Batman #628"), row("Robin #126"), row("Green Lantern #178")});
    EXPECT_EQ(TitleSearch::locate(main, lantern), 3);

    // Reloaded without it (another week): nothing, although row 1 exists.
    main.listBox(2).setRows({row("Flash #210"), row("Batman #628")});
    EXPECT_EQ(TitleSearch::locate(main, lantern), std::nullopt);

    // Emptied: the stored row lies past the end.
    main.listBox(2).clear();
    EXPECT_EQ(TitleSearch::locate(main, lantern), std::nullopt);

    // List box numbers 0, 9 and -1 give no row, even though "Spawn #135" sits in box 6.
    for (const int bad : {0, 9, -1})
        EXPECT_EQ(TitleSearch::locate(main, FindResult{QStringLiteral("Spawn #135"), bad, 0, {}}), std::nullopt);
    // A stored row of 99, past box 6's end, is not a failure by itself: the title is searched and
    // found at row 0.
    EXPECT_EQ(TitleSearch::locate(main, FindResult{QStringLiteral("Spawn #135"), 6, 99, QStringLiteral("C")}), 0);
}

TEST_F(TitleSearchTest, LocatePrefersTheRowWithTheSameCodeAmongEqualTitles)
{
    // Among equal titles, the stored code "A2" picks the row wherever it has moved. When no row
    // has that code, the one equal title (code "B7") is taken.
    main.listBox(3).setRows({row("Invincible #12", "A1"), row("Invincible #12", "A2")});
    const FindResult second{QStringLiteral("Invincible #12"), 3, 1, QStringLiteral("A2")};
    EXPECT_EQ(TitleSearch::locate(main, second), 1);
    main.listBox(3).setRows({row("Invincible #12", "A2"), row("Invincible #12", "A1")});
    EXPECT_EQ(TitleSearch::locate(main, second), 0);
    main.listBox(3).setRows({row("Spawn"), row("Invincible #12", "B7")});
    EXPECT_EQ(TitleSearch::locate(main, second), 1);
}

TEST(FindResultModelTest, HeadingSortMovesWholeResultsAndKeepsTheSelection)
{
    FindResultModel model;
    // In Fatal mode the tester stops the test on any inconsistency it finds in the model's answers
    // and change signals, including those the sorts below emit.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setResults({{QStringLiteral("batman #627"), 2, 0, {}},
                      {QStringLiteral("Amazing Spider-Man"), 4, 7, {}},
                      {QStringLiteral("Batman #627"), 6, 1, {}}});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Title"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("batman #627"));

    const QPersistentModelIndex selected = model.index(1, 0);
    // Ascending puts "Amazing Spider-Man" first and box 6's "Batman #627" ahead of box 2's "batman
    // #627". Records move whole, keeping list box and row, and the persistent index on "Amazing
    // Spider-Man" follows it from row 1 to row 0.
    model.sort(0, Qt::AscendingOrder);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.result(0)->listBox, 4);
    EXPECT_EQ(model.result(0)->row, 7);
    EXPECT_EQ(model.result(1)->title, QStringLiteral("Batman #627"));
    EXPECT_EQ(model.result(1)->listBox, 6);
    EXPECT_EQ(selected.row(), 0);

    // Descending reverses the three, moving the persistent index to the last row, 2.
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model.result(0)->title, QStringLiteral("batman #627"));
    EXPECT_EQ(selected.row(), 2);
    // Rows 3 and -1 lie outside the three results, so result() gives null for them.
    EXPECT_EQ(model.result(3), nullptr);
    EXPECT_EQ(model.result(-1), nullptr);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace varnolt::test
