#include "core/mainwindow/ReleaseListModel.h"
#include "core/mainwindow/ReleaseSortModel.h"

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

ReleaseRow row(const char *title, const char *code, const char *price)
{
    return ReleaseRow::make(QString::fromUtf8(title), QString::fromUtf8(code),
                            QString::fromUtf8(price));
}

// Lets the test ask the comparator directly.
class ExposedSort : public ReleaseSortModel
{
public:
    using ReleaseSortModel::ReleaseSortModel;
    using ReleaseSortModel::lessThan;
};

class ReleaseSort : public ::testing::Test
{
protected:
    ReleaseListModel releases{1};
    ExposedSort sorted{&releases};
    QAbstractItemModelTester tester{&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal};

    void SetUp() override
    {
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
    EXPECT_EQ(column(sorted, 0), QStringList({"Aliens", "Avengers", "BATMAN #627", "Batman #627",
                                              "Catwoman", "superman #205"}));
}

TEST_F(ReleaseSort, PricesSortAsNumbersWithNonNumbersAsZero)
{
    sorted.sort(ReleaseListModel::PriceColumn, Qt::AscendingOrder);
    // 2.99 before 10.00; "" and "PI" read 0; equal prices keep their file order.
    EXPECT_EQ(column(sorted, 2), QStringList({"", "PI", "2.99", "2.99", "2.99", "10.00"}));
    EXPECT_EQ(column(sorted, 0).mid(2, 3),
              QStringList({"Batman #627", "BATMAN #627", "Avengers"}));

    sorted.sort(ReleaseListModel::PriceColumn, Qt::DescendingOrder);
    EXPECT_EQ(column(sorted, 2).first(), QStringLiteral("10.00"));
}

TEST_F(ReleaseSort, CodesSortAsTextIgnoringCase)
{
    sorted.sort(ReleaseListModel::CodeColumn, Qt::AscendingOrder);
    EXPECT_EQ(column(sorted, 1), QStringList({"MAR04-1", "mar04-10", "MAR04-2", "MAR04-3",
                                              "MAR04-4", "MAR04-5"}));
}

TEST_F(ReleaseSort, EveryColumnIsAStrictWeakOrder)
{
    for (int c = 0; c < ReleaseListModel::ColumnCount; ++c) {
        for (int a = 0; a < releases.rowCount(); ++a) {
            const QModelIndex ia = releases.index(a, c);
            // Irreflexive, and of two different rows exactly one goes first (equal prices
            // and equal titles included).
            EXPECT_FALSE(sorted.lessThan(ia, ia));
            for (int b = 0; b < releases.rowCount(); ++b) {
                if (a == b)
                    continue;
                const QModelIndex ib = releases.index(b, c);
                EXPECT_NE(sorted.lessThan(ia, ib), sorted.lessThan(ib, ia))
                    << c << ' ' << a << ' ' << b;
            }
        }
    }
}

TEST_F(ReleaseSort, KeepsItsOrderWhenALoaderReplacesTheRows)
{
    sorted.sort(ReleaseListModel::PriceColumn, Qt::AscendingOrder);
    releases.setRows({row("Z", "1", "5.00"), row("Y", "2", "1.00")});
    EXPECT_EQ(column(sorted, 0), QStringList({"Y", "Z"}));
}

} // namespace
