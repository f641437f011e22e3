#include "core/common/TypeSelect.h"

#include <QStringListModel>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

TEST(TypeSelect, KeysWithinHalfASecondOfTheFirstFormOnePrefix)
{
    TypeSelect t;
    EXPECT_EQ(t.keyTyped("b", 1000), QStringLiteral("b"));
    EXPECT_EQ(t.keyTyped("a", 1200), QStringLiteral("ba"));
    EXPECT_EQ(t.keyTyped("T", 1450), QStringLiteral("baT"));
    // The burst is timed from its first key: 0.6 s after it a new burst starts, even though
    // the key before came only 0.15 s earlier.
    EXPECT_EQ(t.keyTyped("x", 1600), QStringLiteral("x"));
    EXPECT_EQ(t.keyTyped("y", 2099), QStringLiteral("xy"));
    EXPECT_EQ(t.keyTyped("z", 2100), QStringLiteral("z"));
}

TEST(TypeSelect, ControlKeysNeitherExtendNorEndABurst)
{
    TypeSelect t;
    ASSERT_EQ(t.keyTyped("s", 0), QStringLiteral("s"));
    for (const QString &key : {QString(), QString(QChar(13)), QString(QChar(9)), QString(QChar(8)),
                               QString(QChar(127)), QString(QChar(28)), QString(QChar(31))})
        EXPECT_FALSE(t.keyTyped(key, 100).has_value()) << int(key.isEmpty() ? -1 : key[0].unicode());
    EXPECT_EQ(t.keyTyped("p", 200), QStringLiteral("sp"));
    EXPECT_EQ(t.selectKey(), QStringLiteral("sp"));
}

TEST(TypeSelect, TheFirstKeyEverStartsABurstWhateverTheClockReads)
{
    TypeSelect t;
    EXPECT_FALSE(t.inBurst(0));
    EXPECT_EQ(t.keyTyped("q", 0), QStringLiteral("q"));
    EXPECT_TRUE(t.inBurst(499));
    EXPECT_FALSE(t.inBurst(500));
}

struct FindCase
{
    const char *name;
    QStringList rows;
    QString prefix;
    int expected;
};

void PrintTo(const FindCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindRow : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindRow, SelectsTheFirstRowWithThePrefix)
{
    const FindCase &c = GetParam();
    QStringListModel model(c.rows);
    EXPECT_EQ(TypeSelect::findRow(model, 0, c.prefix), c.expected);
}

const QStringList Sorted{"Aliens", "Batman", "batman annual", "Batman Beyond", "Catwoman",
                         "Hellboy", "Spawn", "Superman", "X-Men"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FindRow,
    ::testing::Values(
        FindCase{"FirstOfSeveral", Sorted, "bat", 1},
        FindCase{"CaseIgnored", Sorted, "BATMAN B", 3},
        FindCase{"FirstRow", Sorted, "a", 0},
        FindCase{"LastRow", Sorted, "x-", 8},
        FindCase{"NoRowBeginsWithIt", Sorted, "q", -1},
        FindCase{"PastTheEnd", Sorted, "zz", -1},
        FindCase{"LongerThanEveryTitle", Sorted, "Hellboy and more", -1},
        FindCase{"SingleRowMatch", {"Spawn"}, "sp", 0},
        FindCase{"SingleRowMiss", {"Spawn"}, "a", -1},
        FindCase{"EmptyList", {}, "a", -1},
        // A column that is not in ascending text order (a price column) ends somewhere and
        // selects that row only when it begins with the prefix.
        FindCase{"UnsortedColumnMisses", {"10.00", "2.99", "1.50"}, "1.5", -1}),
    [](const ::testing::TestParamInfo<FindCase> &info) { return info.param.name; });

TEST(TypeSelectSearch, ReadsAboutLogNCells)
{
    QStringList rows;
    for (int i = 0; i < 4096; ++i)
        rows << QStringLiteral("Title %1").arg(i, 5, 10, QChar('0'));

    class CountingModel : public QStringListModel
    {
    public:
        using QStringListModel::QStringListModel;
        mutable int reads = 0;
        QVariant data(const QModelIndex &index, int role) const override
        {
            ++reads;
            return QStringListModel::data(index, role);
        }
    } model(rows);

    EXPECT_EQ(TypeSelect::findRow(model, 0, QStringLiteral("title 03000")), 3000);
    EXPECT_LE(model.reads, 14);
}

} // namespace
