/*
 * Tests three things. ReleaseListModel runs under QAbstractItemModelTester in fatal mode, which
 * checks the model's rules at each change. PublisherTable maps between tabs and list boxes, where
 * Others and Wizard are swapped. TextOrder::sort orders strings.
 */
#include "core/common/TextOrder.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/releases/PublisherTable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The third row has an empty price, so the number sort has to treat it as 0.
QList<ReleaseRow> sampleRows()
{
    return {ReleaseRow::make(QStringLiteral("Batman #1"), QStringLiteral("A1"), QStringLiteral("2.99")),
            ReleaseRow::make(QStringLiteral("Hellboy"), QStringLiteral("A2"), QStringLiteral("10.50")),
            ReleaseRow::make(QStringLiteral("X-Men"), QStringLiteral("A3"), QString())};
}

TEST(ReleaseListModel, ShowsTitleCodeAndPriceWithTheTickInColumnZero)
{
    ReleaseListModel model(1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(sampleRows());

    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Hellboy"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("A2"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("10.50"));
    // Only column 0 carries a check state, and it starts unchecked.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Number"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Price"));
    // The number column is centred, and the price column is right-aligned.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_TRUE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // The price sorts as a number: 10.50 after 2.99, an empty price as 0.
    EXPECT_GT(model.data(model.index(1, 2), ReleaseListModel::SortRole).toLongLong(),
              model.data(model.index(0, 2), ReleaseListModel::SortRole).toLongLong());
    EXPECT_EQ(model.data(model.index(2, 2), ReleaseListModel::SortRole).toLongLong(), 0);
}

TEST(ReleaseListModel, OnlyTheUsersTickRaisesUserTicked)
{
    ReleaseListModel model(4);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(sampleRows());
    QSignalSpy user(&model, &ReleaseListModel::userTicked);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Row 0 is already ticked when setTicks runs, so each call changes one row: two dataChanged in
    // all. Neither call raises userTicked.
    model.setTicked(0, true);
    model.setTicks({true, true, false});
    EXPECT_EQ(user.count(), 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model.ticks(), QList<bool>({true, true, false}));

    // A tick through setData, as a view makes it, raises userTicked with the row, here 2.
    ASSERT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.first().first().toInt(), 2);
    EXPECT_TRUE(model.isTicked(2));
    // Ticks live in column 0 only.
    EXPECT_FALSE(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(user.count(), 1);

    // Setting ticks that are already so says nothing.
    changed.clear();
    model.setTicks(model.ticks());
    model.setTicked(0, true);
    EXPECT_EQ(changed.count(), 0);
}

TEST(ReleaseListModel, HeadingIndexIsKeptUntilSetAgain)
{
    ReleaseListModel model(7);
    QSignalSpy spy(&model, &ReleaseListModel::headingIndexChanged);
    // The heading index starts at 0 and survives setRows. Each of the two setHeadingIndex calls
    // raised one signal.
    EXPECT_EQ(model.headingIndex(), 0);
    model.setHeadingIndex(2);
    model.setRows(sampleRows());
    EXPECT_EQ(model.headingIndex(), 2);
    model.setHeadingIndex(0);
    EXPECT_EQ(spy.count(), 2);
}

TEST(PublisherTable, TabsAndListBoxesWithOthersAndWizardSwapped)
{
    // Tabs 4 and 5 map to list boxes 6 and 5; every other tab maps to its index plus one. The loop
    // also checks the mapping back.
    const int listForTab[8] = {1, 2, 3, 4, 6, 5, 7, 8};
    const char16_t *tabNames[8] = {u"Dark Horse", u"DC Comics", u"Image", u"Marvel",
                                   u"Others", u"Wizard", u"Magazines", u"Related"};
    for (int tab = 0; tab < 8; ++tab) {
        EXPECT_EQ(PublisherTable::listBoxForTab(tab), listForTab[tab]) << tab;
        EXPECT_EQ(PublisherTable::tabForListBox(listForTab[tab]), tab);
        EXPECT_EQ(QString::fromUtf16(PublisherTable::forTab(tab).tabName), QString::fromUtf16(tabNames[tab]));
    }
    EXPECT_EQ(QString::fromUtf16(PublisherTable::forListBox(6).countEnding),
              QStringLiteral(" new miscellaneous items are selected."));
    EXPECT_EQ(QString::fromUtf16(PublisherTable::forListBox(8).countEnding),
              QStringLiteral(" new comic-related items are selected."));
    // listBoxText is indexed by list box, so box 5 is Wizard even though it sits on tab 5.
    EXPECT_EQ(PrintWindow::listBoxText(5), QStringLiteral("WIZARD"));
    EXPECT_EQ(PrintWindow::listBoxText(8), QStringLiteral("RELATED MERCHANDISE"));
}

TEST(TextOrder, SortIsAscendingAndStrict)
{
    // The empty string comes first. "Batman" precedes "batman", so a case tie is broken with upper
    // case first. "spider" precedes "X-Men", so letters compare without regard to case.
    QStringList list{"spider", "", "Batman", "batman", "X-Men"};
    TextOrder::sort(list);
    EXPECT_EQ(list, QStringList({"", "Batman", "batman", "spider", "X-Men"}));
}

} // namespace
