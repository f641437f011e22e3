/*
 * Checks how a shipping-week caption becomes two dates: a month-day-year heading date and a
 * year-month-day date that, when present, names an archive file. A table feeds captions to
 * WeekDates::fromCaption and compares both fields. Two further tests run the same derivation
 * through Globals::FormatDate and through the print window's Timer1, which write the results into
 * the Session. The table requires the heading date to be pieced together even from a malformed
 * caption, while the proper date stays empty unless the caption holds a real calendar date with a
 * four-digit year.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/releases/WeekDates.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// One table row: a name used by gtest for the test and when printing, the caption, and the two
// expected dates; an empty proper date means no archive name can be made.
struct Case
{
    const char *name;
    const char16_t *caption;
    const char16_t *formatted;
    const char16_t *proper;
};

// Makes a failing case print as its name rather than as raw pointer values.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class WeekDatesTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(WeekDatesTable, DerivesBothDates)
{
    const Case &c = GetParam();
    const WeekDates d = WeekDates::fromCaption(QString::fromUtf16(c.caption));
    EXPECT_EQ(d.formattedDate, QString::fromUtf16(c.formatted));
    EXPECT_EQ(d.properDate, QString::fromUtf16(c.proper));
}

// The rows trace the derivation word by word after the colon. "Sept." is no month, so the month
// slot is empty and "Sept. 7, 2004" gives "-07-2004". A missing day reads as "00", and "5" and
// "05" both give "05". A doubled blank shifts each word one slot along, so the year slot receives
// "5,". Trailing text such as "." or "/../../x" stays in the heading date but leaves the proper
// date empty.
INSTANTIATE_TEST_SUITE_P(
    Captions, WeekDatesTable,
    ::testing::Values(
        Case{"plain", u"Shipping This Week: May 5, 2004", u"05-05-2004", u"2004-05-05"},
        Case{"december", u"Shipping Next Week: December 31, 2003", u"12-31-2003", u"2003-12-31"},
        Case{"month_in_capitals", u"Shipping This Week: MAY 5, 2004", u"05-05-2004", u"2004-05-05"},
        Case{"month_in_small_letters", u"Shipping This Week: march 9, 2005", u"03-09-2005", u"2005-03-09"},
        Case{"day_with_zero", u"Shipping This Week: May 05, 2004", u"05-05-2004", u"2004-05-05"},
        Case{"leap_day", u"Shipping This Week: February 29, 2004", u"02-29-2004", u"2004-02-29"},
        Case{"day_without_comma", u"Shipping This Week: May 5 2004", u"05-05-2004", u"2004-05-05"},
        // Only a real date names an archive file; the heading date is derived all the same.
        Case{"unknown_month", u"Shipping This Week: Sept. 7, 2004", u"-07-2004", u""},
        Case{"only_four_words", u"Shipping This Week: 5/5/2004", u"-00-", u""},
        Case{"month_only", u"Shipping This Week: March", u"03-00-", u""},
        Case{"empty", u"", u"-00-", u""},
        Case{"two_blanks_after_colon", u"Shipping This Week:  May 5, 2004", u"-00-5,", u""},
        Case{"full_stop_after_year", u"Shipping This Week: May 5, 2004.", u"05-05-2004.", u""},
        Case{"path_in_year", u"Shipping This Week: May 5, 2004/../../x", u"05-05-2004/../../x", u""},
        Case{"three_digit_day", u"Shipping This Week: May 123, 2004", u"05-123-2004", u""},
        Case{"day_zero", u"Shipping This Week: May 0, 2004", u"05-00-2004", u""},
        Case{"no_such_day", u"Shipping This Week: February 30, 2004", u"02-30-2004", u""},
        Case{"not_a_leap_year", u"Shipping This Week: February 29, 2005", u"02-29-2005", u""},
        Case{"letters_after_day", u"Shipping This Week: May 5th, 2004", u"05-05-2004", u""},
        Case{"two_digit_year", u"Shipping This Week: May 5, 04", u"05-05-04", u""},
        Case{"five_digit_year", u"Shipping This Week: May 5, 20040", u"05-05-20040", u""}),
    [](const auto &info) { return std::string(info.param.name); });

// FormatDate reads printWindow.CurrentDate and writes FormattedDate on the print window and
// ProperDate on the session itself.
TEST(FormatDate, WritesTheHiddenStoreAndProperDate)
{
    Session session{AppPaths(QString(), QString())};
    session.printWindow.CurrentDate = QStringLiteral("Shipping This Week: March 9, 2005");
    Globals::FormatDate(session);
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("03-09-2005"));
    EXPECT_EQ(session.ProperDate, QStringLiteral("2005-03-09"));
}

// Timer1 runs from the Session's construction, so the caption set before it fires is the one that
// gets derived; ASSERT_EVENTUALLY waits until the timer is no longer active.
TEST(FormatDate, TheDateTimerDerivesTheSameWay)
{
    Session session{AppPaths(QString(), QString())};
    // The timer was armed when the store was made; it has not fired yet.
    EXPECT_TRUE(session.printWindow.Timer1.isActive());
    session.printWindow.CurrentDate = QStringLiteral("Shipping Next Week: December 25, 2004");
    ASSERT_EVENTUALLY(!session.printWindow.Timer1.isActive());
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("12-25-2004"));
    EXPECT_EQ(session.ProperDate, QStringLiteral("2004-12-25"));

    // Re-armed by a week switch, it derives again from the caption as it then stands.
    session.printWindow.CurrentDate = QStringLiteral("Shipping This Week: Marzo 9, 2005");
    // "Marzo" is not read as a month, so after the re-armed timer fires the month slot is empty
    // and no proper date is made, while the day and year still come through.
    session.printWindow.armTimer1();
    ASSERT_EVENTUALLY(!session.printWindow.Timer1.isActive());
    EXPECT_TRUE(session.ProperDate.isEmpty()) << "no archive name for an unknown month";
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("-09-2005"));
}

} // namespace
