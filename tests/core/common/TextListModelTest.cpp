#include "core/common/TextListModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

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
