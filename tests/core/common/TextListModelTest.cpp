/*
 * Tests TextListModel, a one-column list model that shows its texts sorted in the order last
 * chosen by sort(), and keeps that order when setTexts hands it a new list. Each test wraps the
 * model in a QAbstractItemModelTester in fatal mode, so any breach of the item-model contract
 * during a change fails the test at once. The tests compare the order a view sees with expected
 * lists, follow persistent indexes and a selection model across a sort, and count layout and reset
 * signals. Together they show that a sort moves rows in place and that an equal list changes
 * nothing.
 */
#include "core/common/TextListModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varnolt;

namespace {

// Reads column c of every row through index().data(), so the result is what a view would show. The
// second test compares this with texts() to check that the two agree.
QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out;
}

// The sort ignores case, puts a capitalised text before its lower-case twin, and keeps duplicates,
// so the five texts come back as Aliens, Batman, Batman, batman, spawn.
TEST(TextList, KeepsItsTextsInTheProgramsOrderEitherWay)
{
    TextListModel texts(QStringLiteral("Title"));
    // Fatal mode aborts on the first inconsistency the tester sees in any later change, including
    // the sorts and the replaced lists below.
    QAbstractItemModelTester tester(&texts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    texts.setTexts({"spawn", "Batman", "batman", "Aliens", "Batman"});
    EXPECT_EQ(column(texts, 0), QStringList({"Aliens", "Batman", "Batman", "batman", "spawn"}));
    EXPECT_EQ(texts.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Title"));

    // A heading click reverses the order, and later texts keep that order.
    QPersistentModelIndex spawn = texts.index(4, 0);
    // spawn is at row 4 before the sort and must reach row 0. A reset would have left the
    // persistent index invalid rather than moved it.
    texts.sort(0, Qt::DescendingOrder);
    // Descending is the exact mirror of ascending, so batman now comes before both Batman rows.
    EXPECT_EQ(column(texts, 0), QStringList({"spawn", "batman", "Batman", "Batman", "Aliens"}));
    EXPECT_EQ(spawn.row(), 0);
    // The new list takes the descending order chosen above: Zorro comes before aliens because z
    // follows a when case is ignored.
    texts.setTexts({"Zorro", "aliens"});
    EXPECT_EQ(column(texts, 0), QStringList({"Zorro", "aliens"}));
    texts.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(texts, 0), QStringList({"aliens", "Zorro"}));
}

// After a tick the recount hands over its whole list again, one title more or less, in its own
// order: the list shows it in the model's order, either way round, and a list equal to the
// one shown changes nothing.
TEST(TextList, TitlesAfterATickShowInTheModelsOrder)
{
    const QStringList few = {"Aliens", "Batman", "Zorro"};
    struct Row
    {
        const char *name;
        QStringList before;
        QStringList after;
        Qt::SortOrder order;
        QStringList shown;
    };
    const std::vector<Row> rows = {
        {"AddedInTheMiddle", few, {"Aliens", "Batman", "Spawn", "Zorro"}, Qt::AscendingOrder,
         {"Aliens", "Batman", "Spawn", "Zorro"}},
        {"AddedOutOfOrder", few, {"Zed", "Aliens", "Batman", "Zorro"}, Qt::AscendingOrder,
         {"Aliens", "Batman", "Zed", "Zorro"}},
        {"AddedBesideAnEqualText", few, {"Aliens", "batman", "Batman", "Zorro"}, Qt::AscendingOrder,
         {"Aliens", "Batman", "batman", "Zorro"}},
        {"TakenFirst", few, {"Batman", "Zorro"}, Qt::AscendingOrder, {"Batman", "Zorro"}},
        {"TakenToEmpty", {"Aliens"}, {}, Qt::AscendingOrder, {}},
        {"AddedToEmpty", {}, {"Aliens"}, Qt::AscendingOrder, {"Aliens"}},
        {"AddedWhileShownDescending", few, {"Aliens", "Batman", "Spawn", "Zorro"},
         Qt::DescendingOrder, {"Zorro", "Spawn", "Batman", "Aliens"}},
        {"TakenWhileShownDescending", few, {"Aliens", "Zorro"}, Qt::DescendingOrder,
         {"Zorro", "Aliens"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextListModel shown(QStringLiteral("Title"));
        QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The before list is shown first, then the order is chosen, then the after list arrives in
        // its own order. Both texts() and the displayed column must then equal shown.
        shown.setTexts(row.before);
        shown.sort(0, row.order);
        shown.setTexts(row.after);
        EXPECT_EQ(shown.texts(), row.shown);
        EXPECT_EQ(column(shown, 0), row.shown);

        // The spy starts only now, so it counts just the resets caused by repeating the same list.
        // Zero shows that an equal list is recognised and nothing is redrawn.
        QSignalSpy resets(&shown, &QAbstractItemModel::modelReset);
        shown.setTexts(row.after);
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(column(shown, 0), row.shown);
    }
}

// A sort moves a view's selection with its rows in one layout change: two selected rows of the
// same text stay two selected rows, and an unselected one stays unselected.
TEST(TextList, ASortKeepsEverySelectedRowSelected)
{
    TextListModel texts(QStringLiteral("Title"));
    QAbstractItemModelTester tester(&texts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    texts.setTexts({"Batman", "Batman", "Aliens", "spawn"});
    ASSERT_EQ(column(texts, 0), QStringList({"Aliens", "Batman", "Batman", "spawn"}));
    QItemSelectionModel selection(&texts);
    // Rows 1 and 2 are the two Batman rows. Selecting both checks that equal texts are neither
    // merged nor dropped by the sort.
    selection.select(texts.index(1, 0), QItemSelectionModel::Select);
    selection.select(texts.index(2, 0), QItemSelectionModel::Select);
    // The current index is spawn, set without selecting it. It must follow spawn to row 0 and stay
    // unselected.
    selection.setCurrentIndex(texts.index(3, 0), QItemSelectionModel::NoUpdate);
    QSignalSpy aboutToChange(&texts, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&texts, &QAbstractItemModel::layoutChanged);

    texts.sort(0, Qt::DescendingOrder);

    EXPECT_EQ(column(texts, 0), QStringList({"spawn", "Batman", "Batman", "Aliens"}));
    QStringList selected;
    for (const QModelIndex &index : selection.selectedRows())
        selected << index.data().toString();
    // Sorting the selected texts drops the question of which Batman row landed where. Only the
    // count of two selected Batman rows matters.
    selected.sort();
    EXPECT_EQ(selected, QStringList({"Batman", "Batman"}));
    EXPECT_EQ(selection.currentIndex().data().toString(), QStringLiteral("spawn"));
    // Exactly one pair of layout signals: the sort neither resets the model nor moves rows one by
    // one.
    EXPECT_EQ(aboutToChange.size(), 1);
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
