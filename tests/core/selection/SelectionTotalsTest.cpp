/*
 * Tests that percent texts become tax and discount factors and that the recount turns ticked rows
 * into per-list count lines, a sorted Current Selections list, and total and detail texts. The
 * factor suite writes one text into both preference fields and calls GetTaxAndDiscount. The
 * recount suites fill lists through the shared fixture, set the percents, then call
 * CountSelectedTitles and read SelectionState's texts. SelectionTotals::compute and formatCents
 * are also checked directly on cents, without any rows.
 */
#include "core/app/Globals.h"
#include "core/selection/SelectionPasses.h"
#include "core/selection/SelectionTotals.h"

#include "SelectionFixture.h"

using namespace varnolt;
using test::row;

namespace {

// --- Tax and discount factors ---------------------------------------------------------------

struct FactorCase
{
    const char *name;
    QString percent;
    double value; // the number the text begins with
};

class FactorTest : public ::testing::TestWithParam<FactorCase>
{
};

TEST_P(FactorTest, PercentTextBecomesFactorByLeadingNumber)
{
    const FactorCase &c = GetParam();
    test::TempHome home;
    Session session(home.paths());
    // Both fields get the same text, so each case shows that tax and discount are parsed the same
    // way.
    session.prefs.TaxRateFieldValue = c.percent;
    session.prefs.DiscountFieldValue = c.percent;
    Globals::GetTaxAndDiscount(session);
    // For example, "8.25" gives 1.0825, and an empty or digitless text gives 1.0. The comparison
    // below is exact, so the parse must yield this very double.
    const double factor = c.value / 100.0 + 1.0;
    EXPECT_EQ(session.tax, factor);
    EXPECT_EQ(session.discount, factor);
}

// "8,25" keeps only 8 because the comma ends the number. "-5" stays negative, giving a factor of
// 0.95. The lambda names each instance by its name field.
INSTANTIATE_TEST_SUITE_P(
    Settings, FactorTest,
    ::testing::Values(FactorCase{"Empty", "", 0}, FactorCase{"Tax825", "8.25", 8.25},
                      FactorCase{"Ten", "10", 10},
                      FactorCase{"TrailingPercentSign", "8.25%", 8.25},
                      FactorCase{"DecimalCommaEndsNumber", "8,25", 8},
                      FactorCase{"Negative", "-5", -5}, FactorCase{"NoDigits", "abc", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// --- The recount ----------------------------------------------------------------------------

class RecountTest : public test::SelectionTest
{
protected:
    // Three ticked rows priced 2.99, 3.99 and 4.99 among 120 rows, spread over the lists.
    void fillWorkedExample()
    {
        // Each ticked row heads its list and is followed by 39 unticked fillers. That makes 3 + 3
        // × 39 = 120 rows, with a base of 299 + 399 + 499 = 1197 cents.
        QList<ReleaseRow> first{row("Hellboy #1", "2.99", true)};
        QList<ReleaseRow> fourth{row("X-Men #1", "3.99", true)};
        QList<ReleaseRow> eighth{row("Statue", "4.99", true)};
        for (int i = 0; i < 39; ++i) {
            first << row(QStringLiteral("Filler A%1").arg(i), "9.99");
            fourth << row(QStringLiteral("Filler B%1").arg(i), "9.99");
            eighth << row(QStringLiteral("Filler C%1").arg(i), "9.99");
        }
        setList(1, first);
        setList(4, fourth);
        setList(8, eighth);
    }
    void setPercents(const QString &discount, const QString &tax)
    {
        // The fields are written before GetTaxAndDiscount, because the factors are read from them
        // only at that call.
        session.prefs.DiscountFieldValue = discount;
        session.prefs.TaxRateFieldValue = tax;
        Globals::GetTaxAndDiscount(session);
    }
};

struct WorkedCase
{
    const char *name;
    QString discount;
    QString tax;
    QString totalSelected;
    QString detail;
};

class WorkedExampleTest : public RecountTest, public ::testing::WithParamInterface<WorkedCase>
{
};

TEST_P(WorkedExampleTest, TotalAndDetailTexts)
{
    const WorkedCase &c = GetParam();
    fillWorkedExample();
    setPercents(c.discount, c.tax);
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.totalSelected(), c.totalSelected);
    EXPECT_EQ(session.selection.detailText(), c.detail);
}

// Traced in cents: a 10 % discount of 1197 is 119.7, which rounds to 120, leaving 1077. Tax of
// 8.25 % on 1197 is 98.75, which rounds to 99, giving 1296. With both, tax is taken on the
// discounted 1077: 88.85 rounds to 89, and 1077 + 89 = 1166.
INSTANTIATE_TEST_SUITE_P(
    Percentages, WorkedExampleTest,
    ::testing::Values(
        WorkedCase{"NoDiscountNoTax", "", "", "3 out of 120 titles selected totalling $11.97.",
                   "$0.00 base + $0.00 tax."},
        WorkedCase{"DiscountOnly", "10", "", "3 out of 120 titles selected totalling $10.77.",
                   "$11.97 base - $1.20 discount."},
        WorkedCase{"TaxOnly", "", "8.25", "3 out of 120 titles selected totalling $12.96.",
                   "$11.97 base + $0.99 tax."},
        WorkedCase{"DiscountAndTax", "10", "8.25",
                   "3 out of 120 titles selected totalling $11.66.",
                   "$11.97 base - $1.20 discount + $0.89 tax."},
        // Zero and negative percentages apply nothing and are not named.
        WorkedCase{"ZeroAndNegative", "0", "-5", "3 out of 120 titles selected totalling $11.97.",
                   "$0.00 base + $0.00 tax."},
        // A discount above 100 % takes the whole base and no more.
        WorkedCase{"DiscountOver100", "150", "8.25",
                   "3 out of 120 titles selected totalling $0.00.",
                   "$11.97 base - $11.97 discount."}),
    [](const auto &info) { return std::string(info.param.name); });

// The compute arguments are selected rows, all rows, base cents, the discount factor and the tax
// factor. Here 1000 × 0.0825 = 82.5 rounds to 83, and 5 × 0.1 = 0.5 rounds to 1, leaving 4.
TEST(SelectionTotalsTest, HalfCentsRoundUpAtEachShownAmount)
{
    // $10.00 at 8.25 % is 82.5 cents of tax; $0.05 at 10 % is half a cent of discount.
    const SelectionTotals tax = SelectionTotals::compute(1, 1, 1000, 1.0, 8.25 / 100.0 + 1.0);
    EXPECT_EQ(tax.taxCents, 83);
    EXPECT_EQ(tax.totalCents, 1083);
    const SelectionTotals discount = SelectionTotals::compute(1, 1, 5, 1.1, 1.0);
    EXPECT_EQ(discount.discountCents, 1);
    EXPECT_EQ(discount.totalCents, 4);
    // The amounts shown always add up: base - discount + tax = total.
    const SelectionTotals both = SelectionTotals::compute(2, 2, 1197, 1.1, 8.25 / 100.0 + 1.0);
    // This checks the identity on 1197 cents rather than fixed numbers, so it holds whatever
    // rounding the factors give.
    EXPECT_EQ(both.baseCents - both.discountCents + both.taxCents, both.totalCents);
}

// Always two decimals and no thousands separators; a negative amount keeps its sign before the
// digits.
TEST(SelectionTotalsTest, FormatsCentsAsZeroPointZeroZero)
{
    EXPECT_EQ(SelectionTotals::formatCents(0), QStringLiteral("0.00"));
    EXPECT_EQ(SelectionTotals::formatCents(5), QStringLiteral("0.05"));
    EXPECT_EQ(SelectionTotals::formatCents(1197), QStringLiteral("11.97"));
    EXPECT_EQ(SelectionTotals::formatCents(123456789), QStringLiteral("1234567.89"));
    EXPECT_EQ(SelectionTotals::formatCents(-250), QStringLiteral("-2.50"));
}

// With every list empty, each count line is still written as "0 out of 0" with that list's name,
// and the detail falls back to the fixed NoDetail text.
TEST_F(RecountTest, EmptyListsCountZero)
{
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.countText(1), QStringLiteral("0 out of 0 new Dark Horse items are selected."));
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("0 out of 0 titles selected totalling $0.00."));
    EXPECT_EQ(session.selection.detailText(), SelectionTotals::NoDetail);
    EXPECT_TRUE(session.selection.currentList().isEmpty());
}

TEST_F(RecountTest, FactorsWithNothingTickedGiveTheFixedDetailText)
{
    // Nonzero factors alone do not produce a detail line; with nothing ticked the detail is still
    // NoDetail.
    setList(2, {row("Batman #600", "2.99")});
    setPercents("10", "8.25");
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.totalSelected(), QStringLiteral("0 out of 1 titles selected totalling $0.00."));
    EXPECT_EQ(session.selection.detailText(), SelectionTotals::NoDetail);
}

TEST_F(RecountTest, CountLinesFollowListBoxNumbers)
{
    // Indexed by list box number minus one, in the same order as countText(n).
    const QStringList endings = {
        " new Dark Horse items are selected.", " new DC Comics items are selected.",
        " new Image items are selected.",      " new Marvel items are selected.",
        " new Wizard items are selected.",     " new miscellaneous items are selected.",
        " new magazines items are selected.",  " new comic-related items are selected."};
    // List n holds n rows of which n - 1 are ticked, so every line is told apart.
    for (int n = 1; n <= 8; ++n) {
        QList<ReleaseRow> rows;
        for (int i = 0; i < n; ++i)
            rows << row(QStringLiteral("T%1-%2").arg(n).arg(i), "1.00", i > 0);
        setList(n, rows);
    }
    Globals::CountSelectedTitles(session);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(session.selection.countText(n),
                  QStringLiteral("%1 out of %2").arg(n - 1).arg(n) + endings[n - 1]);
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("28 out of 36 titles selected totalling $28.00."));
}

TEST_F(RecountTest, CurrentListIsSortedWithOneRowPerTickedRow)
{
    setList(8, {row("zorro #1", "1.00", true), row("Archie #3", "", true)});
    setList(1, {row("Zorro #1", "2.00", true), row("batman #2", "1.00", true),
                row("Unticked", "5.00")});
    setList(6, {row("Zorro #1", "2.00", true)});
    Globals::CountSelectedTitles(session);
    // Titles are sorted ignoring case first. Ties are broken by exact title, so "Zorro #1" comes
    // before "zorro #1". Equal titles from different lists each keep their own row.
    EXPECT_EQ(session.selection.currentList(),
              QStringList({"Archie #3", "batman #2", "Zorro #1", "Zorro #1", "zorro #1"}));
    // tickedTitles, given the session's title order, must rebuild the same list the recount
    // produced.
    EXPECT_EQ(SelectionPasses::tickedTitles(session.main, session.selection.titleOrder()), session.selection.currentList());
    // The row with an empty price counts as selected and adds nothing.
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("5 out of 6 titles selected totalling $6.00."));
    EXPECT_EQ(session.selection.countText(6),
              QStringLiteral("1 out of 1 new miscellaneous items are selected."));
}

TEST_F(RecountTest, NegativeOrGarbagePricesCountAsZeroAndStayShownAsRead)
{
    // Price texts as the leading-dollar rule leaves them: "$-1" gives "-1".
    setList(1, {row("Negative", "-1", true), row("Garbage", "PI", true),
                row("Zeros", "000000000000000000000002.50", true),
                row("Plain", "1.00", true)});
    setPercents("", "10");
    // "-1" and "PI" count as zero, and the leading zeros still read as 2.50. That gives a base of
    // 350 cents, 10 % tax of 35, and a total of 385.
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("4 out of 4 titles selected totalling $3.85."));
    EXPECT_EQ(session.selection.detailText(), QStringLiteral("$3.50 base + $0.35 tax."));
    // Only the counted value changes; the row keeps its price text as read.
    EXPECT_EQ(list(1).row(0).price, QStringLiteral("-1"));
}

TEST_F(RecountTest, HugePricesAreHeldAtTheMaximum)
{
    setList(1, {row("Statue", "1234567890123456.00", true), row("Plain", "1.00", true)});
    Globals::CountSelectedTitles(session);
    // A total of $1000001.00 minus the $1.00 row shows the huge price was held at $1000000.00.
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("2 out of 2 titles selected totalling $1000001.00."));
}

TEST_F(RecountTest, FollowsTicksAndRowChangesAcrossCalls)
{
    setList(3, {row("Invincible #12", "2.99"), row("Spawn #140", "2.50")});
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.countText(3), QStringLiteral("0 out of 2 new Image items are selected."));

    // Ticking through setTicked only shows in the figures after the next CountSelectedTitles call.
    list(3).setTicked(1, true);
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.currentList(), QStringList({"Spawn #140"}));
    EXPECT_EQ(session.selection.totalSelected(), QStringLiteral("1 out of 2 titles selected totalling $2.50."));

    // New rows replace the old ones; the title order follows them.
    setList(3, {row("Savage Dragon #1", "3.00", true), row("Aliens #1", "1.00", true)});
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.currentList(), QStringList({"Aliens #1", "Savage Dragon #1"}));
    EXPECT_EQ(session.selection.totalSelected(), QStringLiteral("2 out of 2 titles selected totalling $4.00."));
}

} // namespace
