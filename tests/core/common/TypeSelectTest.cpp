/*
 * Tests TypeSelect, which gathers typed keys into a prefix and finds the first row that begins
 * with it. keyTyped takes a key and a time in milliseconds; it returns the prefix so far, or no
 * value for keys it ignores. A burst lasts 500 ms from its first key. findRow reads rows through
 * data() and asks headerData for RowsAscendingRole. When the model reports ascending rows it
 * halves the range; otherwise it reads from the first row onward. The Texts model counts its reads
 * so a test can tell the two searches apart.
 */
#include "core/common/TypeSelect.h"

#include <QStringListModel>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

TEST(TypeSelect, KeysWithinHalfASecondOfTheFirstFormOnePrefix)
{
    TypeSelect t;
    // Keys at 1000, 1200 and 1450 all fall within 500 ms of the first key at 1000, so each one
    // extends the prefix and keeps its case.
    EXPECT_EQ(t.keyTyped("b", 1000), QStringLiteral("b"));
    EXPECT_EQ(t.keyTyped("a", 1200), QStringLiteral("ba"));
    EXPECT_EQ(t.keyTyped("T", 1450), QStringLiteral("baT"));
    // The burst is timed from its first key: 0.6 s after it a new burst starts, even though
    // the key before came only 0.15 s earlier.
    EXPECT_EQ(t.keyTyped("x", 1600), QStringLiteral("x"));
    // 2099 is 499 ms after the burst's first key at 1600, so y joins it. At 2100, 500 ms later, z
    // starts anew, so the window includes 499 but not 500.
    EXPECT_EQ(t.keyTyped("y", 2099), QStringLiteral("xy"));
    EXPECT_EQ(t.keyTyped("z", 2100), QStringLiteral("z"));
}

TEST(TypeSelect, ControlKeysNeitherExtendNorEndABurst)
{
    TypeSelect t;
    ASSERT_EQ(t.keyTyped("s", 0), QStringLiteral("s"));
    // An empty key and each of these control characters give no value. The message prints the
    // character's code, or -1 for the empty key.
    for (const QString &key : {QString(), QString(QChar(13)), QString(QChar(9)), QString(QChar(8)),
                               QString(QChar(127)), QString(QChar(28)), QString(QChar(31))})
        EXPECT_FALSE(t.keyTyped(key, 100).has_value()) << int(key.isEmpty() ? -1 : key[0].unicode());
    // p at 200 is within 500 ms of s at 0 and joins it, which shows the ignored keys neither ended
    // nor restarted the burst.
    EXPECT_EQ(t.keyTyped("p", 200), QStringLiteral("sp"));
    // selectKey returns the current prefix without taking a new key.
    EXPECT_EQ(t.selectKey(), QStringLiteral("sp"));
}

TEST(TypeSelect, TheFirstKeyEverStartsABurstWhateverTheClockReads)
{
    TypeSelect t;
    // Before any key there is no burst, even at time 0, so the first key is never treated as part
    // of one.
    EXPECT_FALSE(t.inBurst(0));
    EXPECT_EQ(t.keyTyped("q", 0), QStringLiteral("q"));
    // A burst begun at 0 is still live at 499 and over at 500, the same bound keyTyped uses.
    EXPECT_TRUE(t.inBurst(499));
    EXPECT_FALSE(t.inBurst(500));
}

// A list of texts that says whether its rows are in ascending order, as the program's sorted
// models do.
class Texts : public QStringListModel
{
public:
    Texts(const QStringList &rows, bool ascending) : QStringListModel(rows), m_ascending(ascending) {}
    // Mutable because data() is const. It counts every read, so a test can compare halving with a
    // row-by-row scan.
    mutable int reads = 0;
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++reads;
        return QStringListModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only this role is answered here. Its value tells findRow whether halving the rows is
        // allowed.
        if (role == TypeSelect::RowsAscendingRole)
            return m_ascending;
        return QStringListModel::headerData(section, orientation, role);
    }

private:
    bool m_ascending;
};

struct FindCase
{
    const char *name;
    QStringList rows;
    bool ascending; // what the model says of its rows
    QString prefix;
    // The row findRow must return, or -1 when no row begins with the prefix.
    int expected;
};

// Names the case in gtest failure output by its name alone.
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
    Texts model(c.rows, c.ascending);
    EXPECT_EQ(TypeSelect::findRow(model, 0, c.prefix), c.expected);
}

// Ascending when case is ignored: batman annual comes before Batman Beyond because a precedes b.
const QStringList Sorted{"Aliens", "Batman", "batman annual", "Batman Beyond", "Catwoman",
                         "Hellboy", "Spawn", "Superman", "X-Men"};
// Find results come in the order of the lists searched: each list sorted, the whole not.
const QStringList SearchOrder{"Hellboy Weird Tales", "Usagi Yojimbo", "Batman", "Superman",
                              "Aliens vs Predator", "Amazing Spider-Man", "Astro City",
                              "Batman Statue", "Spawn"};

// CaseIgnored must skip batman annual to reach Batman Beyond at row 3. DescendingSort is scanned,
// not halved, and finds Superman at row 1 before Spawn at row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindRow,
    ::testing::Values(
        FindCase{"FirstOfSeveral", Sorted, true, "bat", 1},
        FindCase{"CaseIgnored", Sorted, true, "BATMAN B", 3},
        FindCase{"FirstRow", Sorted, true, "a", 0},
        FindCase{"LastRow", Sorted, true, "x-", 8},
        FindCase{"NoRowBeginsWithIt", Sorted, true, "q", -1},
        FindCase{"PastTheEnd", Sorted, true, "zz", -1},
        FindCase{"LongerThanEveryTitle", Sorted, true, "Hellboy and more", -1},
        FindCase{"SingleRowMatch", {"Spawn"}, true, "sp", 0},
        FindCase{"SingleRowMiss", {"Spawn"}, true, "a", -1},
        FindCase{"EmptyList", {}, true, "a", -1},
        FindCase{"EmptyUnsortedList", {}, false, "a", -1},
        // Rows in any other order: the first row that begins with the prefix, wherever the
        // rows before it would send a halving search.
        FindCase{"SearchOrderFirstOfSeveral", SearchOrder, false, "a", 4},
        FindCase{"SearchOrderEarlyRow", SearchOrder, false, "b", 2},
        FindCase{"SearchOrderCaseIgnored", SearchOrder, false, "AST", 6},
        FindCase{"SearchOrderFirstRow", SearchOrder, false, "hel", 0},
        FindCase{"SearchOrderLastRow", SearchOrder, false, "spaw", 8},
        FindCase{"SearchOrderMiss", SearchOrder, false, "q", -1},
        FindCase{"DescendingSort", {"X-Men", "Superman", "Spawn", "Batman", "Aliens"}, false, "s", 1},
        FindCase{"PriceColumn", {"10.00", "2.99", "1.50"}, false, "1.5", 2}),
    [](const ::testing::TestParamInfo<FindCase> &info) { return info.param.name; });

TEST(TypeSelectSearch, HalvesRowsOnlyWhereTheModelSaysTheyAreInOrder)
{
    QStringList rows;
    // Zero-padded to five digits, so text order and number order agree across all 4096 rows.
    for (int i = 0; i < 4096; ++i)
        rows << QStringLiteral("Title %1").arg(i, 5, 10, QChar('0'));

    Texts sorted(rows, true);
    EXPECT_EQ(TypeSelect::findRow(sorted, 0, QStringLiteral("title 03000")), 3000);
    // Halving 4096 rows takes about 12 reads; 14 is the bound the test asserts.
    EXPECT_LE(sorted.reads, 14);

    Texts unsorted(rows, false);
    EXPECT_EQ(TypeSelect::findRow(unsorted, 0, QStringLiteral("title 03000")), 3000);
    // Without the ascending claim, rows 0 through 3000 are each read once, which makes 3001 reads.
    EXPECT_EQ(unsorted.reads, 3001) << "read from the first row to the one found";
}

} // namespace
