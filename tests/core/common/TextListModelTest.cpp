#include "core/common/TextListModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace varnolt;

namespace {

QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out;
}

TEST(TextList, KeepsItsTextsInTheProgramsOrderEitherWay)
{
    TextListModel texts(QStringLiteral("Title"));
    QAbstractItemModelTester tester(&texts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    texts.setTexts({"spawn", "Batman", "batman", "Aliens", "Batman"});
    EXPECT_EQ(column(texts, 0), QStringList({"Aliens", "Batman", "Batman", "batman", "spawn"}));
    EXPECT_EQ(texts.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Title"));

    // A heading click reverses the order, and later texts keep that order.
    QPersistentModelIndex spawn = texts.index(4, 0);
    texts.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(column(texts, 0), QStringList({"spawn", "batman", "Batman", "Batman", "Aliens"}));
    EXPECT_EQ(spawn.row(), 0);
    texts.setTexts({"Zorro", "aliens"});
    EXPECT_EQ(column(texts, 0), QStringList({"Zorro", "aliens"}));
    texts.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(texts, 0), QStringList({"aliens", "Zorro"}));
}

// The recount's list after a tick shares every title with the list before it: the shown list
// is then edited in place. Whatever the change, the texts shown are those the whole list
// gives.
TEST(TextList, TitlesAfterATickShowAsTheWholeListWould)
{
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("Title %1").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList few = {"Aliens", "Batman", "Zorro"};
    struct Row
    {
        const char *name;
        QStringList before;
        std::function<void(TitleList &)> change;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    const std::vector<Row> rows = {
        {"AddedInTheMiddle", few, [](TitleList &t) { t.insert(2, QStringLiteral("Spawn")); }},
        {"AddedFirst", few, [](TitleList &t) { t.insert(0, QStringLiteral("Aardvark")); }},
        {"AddedLast", few, [](TitleList &t) { t.insert(3, QStringLiteral("Zzz")); }},
        {"AddedOutOfOrder", few, [](TitleList &t) { t.insert(0, QStringLiteral("Zed")); }},
        {"AddedBesideAnEqualText", few, [](TitleList &t) { t.insert(1, QStringLiteral("batman")); }},
        {"TakenFromTheMiddle", few, [](TitleList &t) { t.removeAt(1); }},
        {"TakenFirst", few, [](TitleList &t) { t.removeAt(0); }},
        {"TakenLast", few, [](TitleList &t) { t.removeAt(2); }},
        {"TakenToEmpty", {"Aliens"}, [](TitleList &t) { t.removeAt(0); }},
        {"AddedToEmpty", {}, [](TitleList &t) { t.insert(0, QStringLiteral("Aliens")); }},
        {"TwoAdded", few,
         [](TitleList &t) {
             t.insert(1, QStringLiteral("Archie"));
             t.insert(3, QStringLiteral("Spawn"));
         }},
        {"OneAddedOneTaken", few,
         [](TitleList &t) {
             t.removeAt(0);
             t.insert(1, QStringLiteral("Spawn"));
         }},
        {"AddedWhileShownDescending", few, [](TitleList &t) { t.insert(2, QStringLiteral("Spawn")); },
         Qt::DescendingOrder},
        {"AddedInALongList", many, [](TitleList &t) { t.insert(150, QStringLiteral("Title 149a")); }},
        {"TakenFromALongList", many, [](TitleList &t) { t.removeAt(70); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextListModel shown(QStringLiteral("Title"));
        QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const TitleList before(row.before);
        shown.setTitles(before);
        shown.sort(0, row.order);
        TitleList after = before;
        row.change(after);
        shown.setTitles(after);

        TextListModel whole(QStringLiteral("Title"));
        whole.sort(0, row.order);
        whole.setTexts(after.toList());
        EXPECT_EQ(shown.texts(), whole.texts());
        EXPECT_EQ(column(shown, 0), column(whole, 0));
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
    selection.select(texts.index(1, 0), QItemSelectionModel::Select);
    selection.select(texts.index(2, 0), QItemSelectionModel::Select);
    selection.setCurrentIndex(texts.index(3, 0), QItemSelectionModel::NoUpdate);
    QSignalSpy aboutToChange(&texts, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&texts, &QAbstractItemModel::layoutChanged);

    texts.sort(0, Qt::DescendingOrder);

    EXPECT_EQ(column(texts, 0), QStringList({"spawn", "Batman", "Batman", "Aliens"}));
    QStringList selected;
    for (const QModelIndex &index : selection.selectedRows())
        selected << index.data().toString();
    selected.sort();
    EXPECT_EQ(selected, QStringList({"Batman", "Batman"}));
    EXPECT_EQ(selection.currentIndex().data().toString(), QStringLiteral("spawn"));
    EXPECT_EQ(aboutToChange.size(), 1);
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
