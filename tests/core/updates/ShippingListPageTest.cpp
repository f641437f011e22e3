/*
 * Checks the helpers that read the distributor's shipping list page. shippingDate takes the text
 * of the first anchor that links a .txt file. findShippingLink and findExpectedLink find this
 * week's and next week's list links. isSafeLink limits what a link may contain. read combines them
 * into a Contents that holds either all three values or an error. The table tests are
 * value-parameterised suites named after each row.
 */
#include "core/updates/ShippingListPage.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::ShippingListPage;

namespace {

// One row of the date table: the raw page and the date text expected from it, which is empty when
// no .txt anchor exists.
struct DateCase
{
    const char *name;
    const char *html;
    const char *date;
};

// gtest calls this to print a parameter, so a failing row shows by its name instead of as raw
// bytes.
void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

class ShippingDateTable : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(ShippingDateTable, CutsTheFirstAnchorText)
{
    EXPECT_EQ(shippingDate(QString::fromLatin1(GetParam().html)), QString::fromLatin1(GetParam().date));
}

// The last argument names each generated test after its row's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShippingDateTable,
    ::testing::Values(
        DateCase{"plain", R"(<a href="shipping/shipping_1.txt">May 5, 2004</a>)", "May 5, 2004"},
        // CR LF and three blanks make five blanks; one halving pass leaves three.
        DateCase{"line_end_and_three_blanks", "<a href=\"x.txt\">May\r\n   5, 2004</a>", "May   5, 2004"},
        DateCase{"four_blanks_leave_two", "<a href=\"x.txt\">May    5</a>", "May  5"},
        DateCase{"outer_white_space_trimmed", "<a href=\"x.txt\">\n  May 5, 2004 \r\n</a>", "May 5, 2004"},
        DateCase{"upper_case_markup", "<A HREF=\"X.TXT\">May 5, 2004</A>", "May 5, 2004"},
        DateCase{"first_of_two_links", "<a href=\"a.txt\">One</a><a href=\"b.txt\">Two</a>", "One"},
        DateCase{"no_closing_anchor_runs_to_the_end", "<a href=\"a.txt\">One", "One"},
        DateCase{"no_link_to_a_text_file", "<a href=\"a.html\">One</a>", ""},
        DateCase{"empty_page", "", ""},
        DateCase{"latin1_kept", "<a href=\"a.txt\">Mai 5, 2004 \xe9t\xe9</a>", "Mai 5, 2004 \xe9t\xe9"}),
    [](const auto &info) { return std::string(info.param.name); });

// The page and what each search should find: the shipping link, then the expected link found when
// searching from the shipping link's txtAt and from its start.
struct LinkCase
{
    const char *name;
    const char *html;
    const char *shipping;
    const char *expectedAfter; // the weekly check's search
    const char *expectedFrom;  // the download's search
};

void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }

class LinkTable : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(LinkTable, FindsBothLinks)
{
    const LinkCase &c = GetParam();
    const QString html = QString::fromLatin1(c.html);
    const Link shipping = findShippingLink(html);
    EXPECT_EQ(shipping.text, QString::fromLatin1(c.shipping));
    // Without a shipping link there is no position to search from, so both expected-link checks
    // are skipped.
    if (!shipping.found())
        return;
    // In the expected_inside_shipping_link row, txtAt lies past the expected link embedded in the
    // shipping link's text, so this search finds nothing there.
    EXPECT_EQ(findExpectedLink(html, shipping.txtAt).text, QString::fromLatin1(c.expectedAfter));
    EXPECT_EQ(findExpectedLink(html, shipping.start).text, QString::fromLatin1(c.expectedFrom));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTable,
    ::testing::Values(
        LinkCase{"usual_order", R"(<a href="shipping/shipping_0505.txt">x</a> <a href="shipping/expected_0512.txt">y</a>)",
                 "shipping/shipping_0505.txt", "shipping/expected_0512.txt", "shipping/expected_0512.txt"},
        LinkCase{"expected_before_shipping_is_not_found",
                 R"(<a href="shipping/expected_0512.txt">y</a> <a href="shipping/shipping_0505.txt">x</a>)",
                 "shipping/shipping_0505.txt", "", ""},
        LinkCase{"any_case", R"(<a href="SHIPPING/Shipping_0505.TXT">x</a> <a href="Shipping/EXPECTED_0512.txt">y</a>)",
                 "SHIPPING/Shipping_0505.TXT", "Shipping/EXPECTED_0512.txt", "Shipping/EXPECTED_0512.txt"},
        // Only the download's search, which starts where this week's link begins, sees a
        // next-week link inside this week's link text.
        LinkCase{"expected_inside_shipping_link", R"(shipping/shipping_shipping/expected_1.txt)",
                 "shipping/shipping_shipping/expected_1.txt", "", "shipping/expected_1.txt"},
        LinkCase{"no_txt_after_link", R"(<a href="shipping/shipping_0505.html">x</a>)", "", "", ""},
        LinkCase{"no_links", "<html>Service unavailable</html>", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The accepted links use only letters, digits, dots, dashes, underscores and one slash. The
// refused ones add parent steps, a query, a blank, markup, a doubled slash, a line break or
// percent escapes, or are empty.
TEST(ShippingListPage, SafeLinksStayOnTheSiteRoot)
{
    for (const char *ok : {"shipping/shipping_0505.txt", "shipping/expected_05-12.txt", "Shipping/A.b_C.txt"})
        EXPECT_TRUE(isSafeLink(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"", "shipping/shipping_../../etc/passwd.txt", "shipping/shipping_x.txt?a=b.txt",
                            "shipping/shipping_ x.txt", "shipping/shipping_\"><script>.txt",
                            "shipping//shipping_x.txt", "shipping/shipping_x\r\nHost: evil.txt",
                            "shipping/shipping_%2e%2e.txt"})
        EXPECT_FALSE(isSafeLink(QString::fromLatin1(bad))) << bad;
    // A 322-character link made only of allowed characters is still refused, so length alone can
    // refuse a link.
    EXPECT_FALSE(isSafeLink(QStringLiteral("shipping/shipping_") + QString(300, u'a') + QStringLiteral(".txt")));
}

TEST(ShippingListPage, ReadsTheFixturePage)
{
    const QString html = decode(test::readDataFile(QStringLiteral("updates/page.html")));
    // Both search modes must give the same three values for this fixture page.
    for (ExpectedSearch search : {ExpectedSearch::AfterShippingLink, ExpectedSearch::FromShippingLink}) {
        const Contents page = read(html, search);
        EXPECT_TRUE(page.ok()) << page.error.toStdString();
        EXPECT_EQ(page.shippingDate, QStringLiteral("March 16, 2005"));
        EXPECT_EQ(page.shippingLink, QStringLiteral("shipping/shipping_031605.txt"));
        EXPECT_EQ(page.expectedLink, QStringLiteral("shipping/expected_032305.txt"));
    }
}

// Each page must fail, and its error must name what is missing. A shipping link with a blank fails
// isSafeLink, so it is reported as a missing this-week list.
TEST(ShippingListPage, RefusesPagesWithoutWhatTheUpdateNeeds)
{
    const struct
    {
        const char *html;
        const char *error;
    } cases[] = {
        {"<html>Maintenance</html>", "this week's list"},
        {R"(<a href="shipping/shipping_1.txt">May 5</a>)", "next week's list"},
        {R"(<a href="shipping/shipping_1.txt"></a><a href="shipping/expected_2.txt">x</a>)", "date"},
        {R"(<a href="shipping/shipping_a b.txt">May 5</a><a href="shipping/expected_2.txt">x</a>)", "this week's list"},
    };
    for (const auto &c : cases) {
        const Contents page = read(QString::fromLatin1(c.html), ExpectedSearch::AfterShippingLink);
        EXPECT_FALSE(page.ok()) << c.html;
        EXPECT_TRUE(page.error.contains(QString::fromLatin1(c.error))) << page.error.toStdString();
    }
    // A well-formed page whose date is 500 characters long is refused, so read limits the date's
    // length as well as requiring one.
    const QString longDate = QStringLiteral(R"(<a href="shipping/shipping_1.txt">)") + QString(500, u'x')
                             + QStringLiteral(R"(</a><a href="shipping/expected_2.txt">x</a>)");
    EXPECT_FALSE(read(longDate, ExpectedSearch::AfterShippingLink).ok());
}

} // namespace
