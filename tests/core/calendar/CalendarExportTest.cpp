/*
 * Tests how the titles of the week on display become calendar entries. CalendarExport::releaseDate
 * reads the date from the store's date line, and CalendarExport::entries gives each title a dated
 * entry with a uid. CalendarExport::plan uses the main window's this-week and next-week flags to
 * choose the store's list and date. It returns a CalendarPlan whose problem says why there is
 * nothing to export.
 */
#include "core/calendar/CalendarExport.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct DateCase
{
    const char *name;
    const char16_t *line;
    QDate date; // null: refused
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

class ReleaseDateTable : public ::testing::TestWithParam<DateCase>
{
};

// Accepted lines give "Shipping This Week: " or "Shipping Next Week: ", a full month name in any
// case, a day with or without a leading zero, an optional comma and a four-digit year. A day the
// month lacks, such as April 31 or February 29 of 2007, yields a null date.
TEST_P(ReleaseDateTable, ReadsOnlyRealDates)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(CalendarExport::releaseDate(QString::fromUtf16(c.line)), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    DateLines, ReleaseDateTable,
    ::testing::Values(
        DateCase{"this_week", u"Shipping This Week: March 7, 2007", QDate(2007, 3, 7)},
        DateCase{"next_week", u"Shipping Next Week: March 14, 2007", QDate(2007, 3, 14)},
        DateCase{"month_in_capitals", u"Shipping This Week: DECEMBER 31, 2003", QDate(2003, 12, 31)},
        DateCase{"day_without_comma", u"Shipping This Week: May 5 2004", QDate(2004, 5, 5)},
        DateCase{"day_with_zero", u"Shipping This Week: May 05, 2004", QDate(2004, 5, 5)},
        DateCase{"leap_day", u"Shipping This Week: February 29, 2008", QDate(2008, 2, 29)},
        DateCase{"no_leap_day", u"Shipping This Week: February 29, 2007", QDate()},
        DateCase{"day_past_month_end", u"Shipping This Week: April 31, 2007", QDate()},
        DateCase{"day_zero", u"Shipping This Week: March 0, 2007", QDate()},
        DateCase{"abbreviated_month", u"Shipping This Week: Sept. 7, 2004", QDate()},
        DateCase{"two_digit_year", u"Shipping This Week: March 7, 07", QDate()},
        DateCase{"ordinal_day", u"Shipping This Week: March 7th, 2007", QDate()},
        DateCase{"two_blanks_after_colon", u"Shipping This Week:  March 7, 2007", QDate()},
        DateCase{"five_words", u"Shipping This Week: March 7,", QDate()},
        DateCase{"numeric_date", u"Shipping This Week: 3/7/2007", QDate()},
        DateCase{"empty", u"", QDate()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarEntries, UidsAreStableAndDistinct)
{
    const QDate date(2007, 3, 7);
    const QStringList titles = {u"Hellboy #1"_qs, u"Hellboy #1"_qs, u"HELLBOY #1"_qs, u"Fables #60"_qs};
    // There is one entry per title, in the titles' order, each with the given date.
    const CalendarEntries first = CalendarExport::entries(date, titles);
    ASSERT_EQ(first.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].date, date);
        EXPECT_EQ(first[i].title, titles[i]);
    }
    // Two copies of one title, and titles that differ only in case, are four entries.
    QSet<QString> uids;
    for (const CalendarEntry &entry : first)
        uids.insert(entry.uid);
    EXPECT_EQ(uids.size(), 4);

    // Exporting again gives the same uids; another date gives others.
    EXPECT_EQ(CalendarExport::entries(date, titles), first);
    // Entries for March 14 reuse none of March 7's uids.
    const CalendarEntries later = CalendarExport::entries(date.addDays(7), titles);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(uids.contains(later[i].uid)) << i;
}

struct PlanCase
{
    const char *name;
    bool twPressed;
    bool nwPressed;
    const char16_t *dateLine;
    CalendarPlan::Problem problem;
    QDate date;
    QStringList titles;
};

void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

class PlanTable : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanTable, TakesTheWeekOnDisplay)
{
    const PlanCase &c = GetParam();
    MainWindowState main;
    main.twPressed = c.twPressed;
    main.nwPressed = c.nwPressed;
    PrintWindow store;
    store.CurrentDate = QString::fromUtf16(c.dateLine);
    store.ThisWeek = {u"Fables #60"_qs, u"Hellboy #1"_qs};
    // Next week repeats a title, and the expected lists show the plan keeping both copies.
    store.NextWeek = {u"Astro City #2"_qs, u"Astro City #2"_qs};
    store.ArchiveWeek = {u"Archived #9"_qs};

    // plan() checks twPressed before nwPressed, so with both set this week's list is taken. With
    // neither set the result is NoWeekShown, even when the date line reads and ArchiveWeek holds a
    // title. An unreadable date line gives UnreadableDate with a null date and no entries.
    const CalendarPlan plan = CalendarExport::plan(main, store);
    EXPECT_EQ(plan.problem, c.problem);
    EXPECT_EQ(plan.date, c.date);
    QStringList titles;
    for (const CalendarEntry &entry : plan.entries) {
        EXPECT_EQ(entry.date, c.date);
        titles.append(entry.title);
    }
    EXPECT_EQ(titles, c.titles);
    // heading() and message() are empty exactly for the plan that is ok, and non-empty for each
    // problem case in the table.
    EXPECT_EQ(plan.heading().isEmpty(), plan.ok());
    EXPECT_EQ(plan.message(store.CurrentDate).isEmpty(), plan.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, PlanTable,
    ::testing::Values(
        PlanCase{"this_week", true, false, u"Shipping This Week: March 7, 2007", CalendarPlan::None,
                 QDate(2007, 3, 7), {u"Fables #60"_qs, u"Hellboy #1"_qs}},
        PlanCase{"next_week", false, true, u"Shipping Next Week: March 14, 2007", CalendarPlan::None,
                 QDate(2007, 3, 14), {u"Astro City #2"_qs, u"Astro City #2"_qs}},
        PlanCase{"both_flags_this_week_wins", true, true, u"Shipping This Week: March 7, 2007",
                 CalendarPlan::None, QDate(2007, 3, 7), {u"Fables #60"_qs, u"Hellboy #1"_qs}},
        PlanCase{"archived_week", false, false, u"Shipping This Week: March 7, 2007",
                 CalendarPlan::NoWeekShown, QDate(), {}},
        PlanCase{"nothing_loaded", false, false, u"", CalendarPlan::NoWeekShown, QDate(), {}},
        PlanCase{"unreadable_date", true, false, u"Shipping This Week: TBA", CalendarPlan::UnreadableDate,
                 QDate(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarPlan, UnreadableDateMessageQuotesTheLine)
{
    CalendarPlan plan;
    plan.problem = CalendarPlan::UnreadableDate;
    // For UnreadableDate, the message carries the date line it is given, so the user sees the text
    // that could not be read.
    EXPECT_TRUE(plan.message(u"Shipping This Week: TBA"_qs).contains(u"Shipping This Week: TBA"_qs));
}

} // namespace
