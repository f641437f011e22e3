/*
 * Checks WeeklyListText::fromBody. It keeps a downloaded list from its first For Week: marker on,
 * matched in any case, and replaces the marker with the given prefix. It keeps the other bytes as
 * received and adds a final line end when one is missing. A body is refused, with empty text, when
 * it has no marker, has no tab-separated item line with a title after the marker, contains a NUL
 * byte, or is over MaxListBytes.
 */
#include "core/updates/WeeklyListText.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct Case
{
    const char *name;
    QByteArray body;
    QByteArray stored; // empty: refused
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class WeeklyListTextTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(WeeklyListTextTable, StoresTheListAfterItsFirstWeekMarker)
{
    const Case &c = GetParam();
    const WeeklyListText::Result result = WeeklyListText::fromBody(c.body, WeeklyListText::ThisWeekPrefix);
    // Rows with no stored text expect a refusal, and a refused result must also carry no text.
    if (c.stored.isEmpty()) {
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.text.isEmpty());
    } else {
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.text, c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeeklyListTextTable,
    ::testing::Values(
        Case{"lines_before_the_marker_dropped",
             "Diamond\r\nNew Releases For Week: May 5, 2004\r\nMarvel Comics\r\nA1\tX-MEN #1\t$2.25\r\n",
             "Shipping This Week: May 5, 2004\r\nMarvel Comics\r\nA1\tX-MEN #1\t$2.25\r\n"},
        Case{"line_end_added_when_missing", "For Week: May 5\nA1\tX\t$1",
             "Shipping This Week: May 5\nA1\tX\t$1\n"},
        Case{"second_marker_keeps_the_rest", "For Week: May 5\nA1\tBEST WEEK: EVER\t$1\nA2\tY\t$2\n",
             "Shipping This Week: May 5\nA1\tBEST WEEK: EVER\t$1\nA2\tY\t$2\n"},
        Case{"marker_in_any_case", "FOR WEEK: May 5\nA1\tX\t$1\n", "Shipping This Week: May 5\nA1\tX\t$1\n"},
        Case{"bytes_kept_as_received", "For Week: May 5\nA1\tCAF\xc9\t$1\n",
             "Shipping This Week: May 5\nA1\tCAF\xc9\t$1\n"},
        Case{"no_marker", "<html><body>Not Found</body></html>", ""},
        Case{"no_item_line", "For Week: May 5\r\nMarvel Comics\r\n", ""},
        Case{"tab_without_title", "For Week: May 5\r\nA1\t\t$1\r\n", ""},
        Case{"item_line_only_before_the_marker", "A1\tX\t$1\nFor Week: May 5\n", ""},
        Case{"nul_byte", QByteArray("For Week: May 5\nA1\tX\0\t$1\n", 25), ""},
        Case{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WeeklyListText, NextWeekGetsItsOwnPrefix)
{
    // Same body shape as the table rows, but NextWeekPrefix puts the next-week label in place of
    // the marker.
    EXPECT_EQ(WeeklyListText::fromBody("For Week: May 12\nA1\tX\t$1\n", WeeklyListText::NextWeekPrefix).text,
              QByteArray("Shipping Next Week: May 12\nA1\tX\t$1\n"));
}

TEST(WeeklyListText, RefusesABodyOverTheCap)
{
    QByteArray body = "For Week: May 5\nA1\tX\t$1\n";
    // The short list on its own is valid, so MaxListBytes extra bytes push the body over the cap,
    // and size alone causes the refusal.
    body += QByteArray(WeeklyListText::MaxListBytes, 'a');
    EXPECT_FALSE(WeeklyListText::fromBody(body, WeeklyListText::ThisWeekPrefix).ok());
}

} // namespace
