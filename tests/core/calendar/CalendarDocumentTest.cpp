#include "core/calendar/CalendarDocument.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

const QDate March7(2007, 3, 7);

// Top-level components of a calendar file, by the name the cases use. The ones marked
// `ours` are the program's entries of March 7, which an export of that date replaces.
struct Block
{
    const char *text;
    bool ours;
};

const QMap<QByteArray, Block> &blocks()
{
    static const QMap<QByteArray, Block> all = {
        {"ours", {"BEGIN:VEVENT\r\nUID:a-1@varnolt\r\nDTSTAMP:20070301T120000Z\r\n"
                  "DTSTART;VALUE=DATE:20070307\r\nDTEND;VALUE=DATE:20070308\r\n"
                  "SUMMARY:Fables #60\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                  true}},
        {"ours_again", {"BEGIN:VEVENT\r\nUID:a-2@varnolt\r\nDTSTART;VALUE=DATE:20070307\r\n"
                        "SUMMARY:Hellboy #1\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                        true}},
        // A time on the date, an alarm inside: still ours.
        {"ours_timed", {"BEGIN:VEVENT\r\nUID:a-3@varnolt\r\nDTSTART:20070307T100000\r\n"
                        "SUMMARY:Sandman #3\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                        true}},
        {"ours_with_alarm", {"BEGIN:VEVENT\r\nUID:a-4@varnolt\r\nDTSTART;VALUE=DATE:20070307\r\n"
                             "SUMMARY:Conan #2\r\nX-VARNOLT-PULL-LIST:TRUE\r\nBEGIN:VALARM\r\n"
                             "ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Shop\r\nEND:VALARM\r\n"
                             "END:VEVENT\r\n",
                             true}},
        {"ours_other_date", {"BEGIN:VEVENT\r\nUID:b-1@varnolt\r\nDTSTART;VALUE=DATE:20070314\r\n"
                             "SUMMARY:Astro City #2\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                             false}},
        {"foreign_same_date", {"BEGIN:VEVENT\r\nUID:dentist@example.org\r\n"
                               "DTSTART;VALUE=DATE:20070307\r\nSUMMARY:Dentist\\, Dr. Ames\r\n"
                               "X-OTHER-APP-FLAG:kept\r\nEND:VEVENT\r\n",
                               false}},
        {"foreign_with_alarm", {"BEGIN:VEVENT\r\nUID:signing@example.org\r\n"
                                "DTSTART:20070307T180000Z\r\nSUMMARY:Signing\r\nBEGIN:VALARM\r\n"
                                "ACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nDESCRIPTION:Go\r\nEND:VALARM\r\n"
                                "END:VEVENT\r\n",
                                false}},
        // Marked and on the date, but a to-do, not an entry.
        {"marked_todo", {"BEGIN:VTODO\r\nUID:todo@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                         "SUMMARY:Ask about the variant\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VTODO\r\n",
                         false}},
        {"journal", {"BEGIN:VJOURNAL\r\nUID:j@example.org\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n", false}},
        {"zone_east", {"BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\n"
                       "DTSTART:19701101T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
                       "END:STANDARD\r\nEND:VTIMEZONE\r\n",
                       false}},
        {"zone_west", {"BEGIN:VTIMEZONE\r\nTZID:America/Los_Angeles\r\nBEGIN:STANDARD\r\n"
                       "DTSTART:19701101T020000\r\nTZOFFSETFROM:-0700\r\nTZOFFSETTO:-0800\r\n"
                       "END:STANDARD\r\nEND:VTIMEZONE\r\n",
                       false}},
    };
    return all;
}

QByteArray calendarText(const QList<QByteArray> &names, bool keepOurs, const char *newline)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Calendar Program//EN\r\n"
                      "METHOD:PUBLISH\r\nX-WR-CALNAME:Home\r\n";
    for (const QByteArray &name : names) {
        const Block &block = blocks()[name];
        if (keepOurs || !block.ours)
            text += block.text;
    }
    text += "END:VCALENDAR\r\n";
    return text.replace("\r\n", newline);
}

struct RemovalCase
{
    const char *name;
    QList<QByteArray> blocks;
    const char *newline = "\r\n"; // "\n": a file that libical does not write back as it is
};

void PrintTo(const RemovalCase &c, std::ostream *os) { *os << c.name; }

class RemovalTable : public ::testing::TestWithParam<RemovalCase>
{
};

// The oracle is the same file read without the date's entries: removing them from the file
// must leave exactly what libical writes for that, with the rest in its order, and the
// checked text that the store writes must be those same bytes, before and after new
// entries are added.
TEST_P(RemovalTable, RemovesTheDatesEntriesAndKeepsTheRestInOrder)
{
    const RemovalCase &c = GetParam();
    int ours = 0;
    for (const QByteArray &name : c.blocks)
        ours += blocks()[name].ours ? 1 : 0;

    CalendarDocument expected;
    ASSERT_TRUE(expected.parse(calendarText(c.blocks, false, c.newline)));
    CalendarDocument document;
    QString why;
    ASSERT_TRUE(document.parse(calendarText(c.blocks, true, c.newline), &why)) << why.toStdString();

    EXPECT_EQ(document.removeEntries(March7), ours);
    EXPECT_EQ(document.entryCount(March7), 0);
    // As text, so that a failure shows the lines that differ.
    EXPECT_EQ(document.toBytes().toStdString(), expected.toBytes().toStdString());
    QByteArray bytes;
    ASSERT_TRUE(document.checkedBytes(March7, 0, &bytes, &why)) << why.toStdString();
    EXPECT_EQ(bytes.toStdString(), expected.toBytes().toStdString());

    const CalendarEntries entries = {{March7, u"Hellboy #1"_qs, u"n-1@varnolt"_qs},
                                     {March7, u"Caf\u00E9 \u2014 Long title "_qs + QString(60, u'x'), u"n-2@varnolt"_qs}};
    const QDateTime stamp(March7, QTime(9, 0), Qt::UTC);
    ASSERT_EQ(document.addEntries(entries, stamp), 2);
    ASSERT_EQ(expected.addEntries(entries, stamp), 2);
    ASSERT_TRUE(document.checkedBytes(March7, 2, &bytes, &why)) << why.toStdString();
    EXPECT_EQ(bytes.toStdString(), expected.toBytes().toStdString());
    EXPECT_EQ(bytes.toStdString(), document.toBytes().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, RemovalTable,
    ::testing::Values(
        RemovalCase{"only_the_dates_entries", {"ours", "ours_again"}},
        RemovalCase{"entries_between_others",
                    {"foreign_same_date", "ours", "ours_other_date", "ours_again", "marked_todo",
                     "ours_timed", "foreign_with_alarm", "ours_with_alarm", "journal"}},
        RemovalCase{"first_and_last", {"ours", "journal", "foreign_same_date", "ours_timed"}},
        // libical keeps time zones at the head in reverse order of reading; a turn of the
        // list must leave both where they were.
        RemovalCase{"time_zones_among_events",
                    {"ours", "zone_east", "foreign_same_date", "zone_west", "ours_again", "ours_other_date"}},
        RemovalCase{"nothing_of_the_date", {"foreign_same_date", "ours_other_date", "zone_east"}},
        RemovalCase{"empty_calendar", {}},
        RemovalCase{"line_feeds_only",
                    {"zone_east", "ours", "foreign_with_alarm", "ours_again", "ours_other_date"},
                    "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// The check refuses a text whose count of the date's entries is not the one asked for,
// whether the components kept from the file are taken as read or the whole text is read back.
TEST(CalendarDocumentCheck, RefusesAWrongEntryCount)
{
    const QList<QByteArray> names = {"zone_east", "ours", "foreign_same_date", "ours_other_date"};
    for (const char *newline : {"\r\n", "\n"}) {
        SCOPED_TRACE(newline[0] == '\r' ? "as libical writes it" : "line feeds only");
        CalendarDocument document;
        ASSERT_TRUE(document.parse(calendarText(names, true, newline)));
        QByteArray bytes = "untouched";
        // The date's old entry was not removed: it counts.
        EXPECT_FALSE(document.checkedBytes(March7, 0, &bytes));
        EXPECT_TRUE(document.checkedBytes(March7, 1, &bytes));
        document.removeEntries(March7);
        document.addEntries({{March7, u"Hellboy #1"_qs, u"n-1@varnolt"_qs}});
        bytes = "untouched";
        EXPECT_FALSE(document.checkedBytes(March7, 2, &bytes));
        EXPECT_EQ(bytes, "untouched");
        // An entry of another date is none of this date's.
        document.addEntries({{March7.addDays(7), u"Sandman #3"_qs, u"n-2@varnolt"_qs}});
        EXPECT_FALSE(document.checkedBytes(March7, 2, &bytes));
        EXPECT_TRUE(document.checkedBytes(March7, 1, &bytes));
        EXPECT_EQ(bytes, document.toBytes());
    }

    CalendarDocument fresh; // never read from a file
    fresh.addEntries({{March7, u"Hellboy #1"_qs, u"n-1@varnolt"_qs}});
    QByteArray bytes;
    EXPECT_FALSE(fresh.checkedBytes(March7, 0, &bytes));
    EXPECT_TRUE(fresh.checkedBytes(March7, 1, &bytes));
    EXPECT_EQ(bytes, fresh.toBytes());
}

} // namespace
