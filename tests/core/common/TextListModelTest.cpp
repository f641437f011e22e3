#include "core/common/TextListModel.h"

#include <QAbstractItemModelTester>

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

} // namespace
