#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarStore.h"

#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

// Property lines that other programs write and libical reads in its own way (it would write
// each of them back otherwise), one per row, in another program's event on the date the
// export replaces. After an export the file holds the line as written, and is the same
// octet for octet but for the program's old entry and its new one; or the file is refused
// with a sentence about it and left as it is. Never a success that changed the line.

namespace {

const QDate March7(2007, 3, 7);

enum class Where { Event, Alarm, Calendar };
enum class Outcome { Kept, Refused };

struct OtherLine
{
    const char *name;
    QByteArray line; // one content line with its line end(s), as the other program wrote it
    Where where = Where::Event;
    Outcome outcome = Outcome::Kept;
};

void PrintTo(const OtherLine &c, std::ostream *os) { *os << c.name; }

const QByteArray OldEntry = "BEGIN:VEVENT\r\nUID:20070307-0000000000000000000a-1@varnolt\r\n"
                            "DTSTAMP:20070301T120000Z\r\nDTSTART;VALUE=DATE:20070307\r\n"
                            "DTEND;VALUE=DATE:20070308\r\nSUMMARY:Old Pull-List Entry #1\r\n"
                            "TRANSP:TRANSPARENT\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n";
const QByteArray End = "END:VCALENDAR\r\n";

// Another program's calendar with line where the row puts it, and the program's entry of
// March 7 from an earlier export last.
QByteArray calendarWith(const OtherLine &row)
{
    const auto at = [&](Where where) { return row.where == where ? row.line : QByteArray(); };
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Calendar Program//EN\r\n" + at(Where::Calendar)
           + "BEGIN:VEVENT\r\nUID:club@example.org\r\nDTSTAMP:20070301T120000Z\r\n"
             "DTSTART;VALUE=DATE:20070307\r\nSUMMARY:Comic club\r\n"
           + at(Where::Event) + "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Go\r\n"
           + (row.where == Where::Alarm ? row.line : QByteArray("TRIGGER:-PT30M\r\n"))
           + "END:VALARM\r\nEND:VEVENT\r\n" + OldEntry + End;
}

class OtherLineTable : public ::testing::TestWithParam<OtherLine>
{
protected:
    void SetUp() override { ASSERT_TRUE(home.paths().createFolders()); }

    TempHome home;
};

TEST_P(OtherLineTable, IsKeptAsWrittenOrTheFileIsRefused)
{
    const OtherLine &row = GetParam();
    const CalendarStore store = CalendarStore::inDataFolder(home.paths());
    const QByteArray before = calendarWith(row);
    home.write(store.path(), before);

    const CalendarStoreResult result =
        store.replaceEntries(March7, CalendarExport::entries(March7, {u"Fables #60"_qs}));
    const QByteArray after = home.read(store.path());

    if (row.outcome == Outcome::Refused) {
        EXPECT_EQ(result.status, CalendarStoreResult::Unusable);
        EXPECT_TRUE(result.detail.startsWith(u"Part of it cannot be read ("_qs)) << result.detail.toStdString();
        EXPECT_EQ(after, before);
        EXPECT_EQ(QDir(home.paths().dataFolder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{CalendarStore::FileName}); // no temporary left behind
        return;
    }

    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.removed, 1);
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(after.contains(row.line)) << "not as written: " << row.line.toStdString();
    // All but the old entry, as it was; the new entry before the calendar's END line. As text,
    // so that a failure shows the lines that differ.
    const QByteArray kept = QByteArray(before).remove(before.indexOf(OldEntry), OldEntry.size()).chopped(End.size());
    EXPECT_EQ(after.left(kept.size()).toStdString(), kept.toStdString());
    EXPECT_TRUE(after.sliced(kept.size()).startsWith("BEGIN:VEVENT\r\n"));
    EXPECT_TRUE(after.sliced(kept.size()).contains("\r\nSUMMARY:Fables #60\r\n"));
    EXPECT_TRUE(after.endsWith("X-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n" + End));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OtherLineTable,
    ::testing::Values(
        // libical reads "\q" as a blank, or drops it.
        OtherLine{"an_escape_libical_does_not_know", "DESCRIPTION:a\\qb\r\n"},
        // libical keeps two numbers and writes them with six decimals.
        OtherLine{"a_place_of_three_numbers", "GEO:1;2;3\r\n"},
        OtherLine{"a_status_code_of_two_parts", "REQUEST-STATUS:2.0;Success\r\n"},
        OtherLine{"a_date_value_with_a_time", "DTEND;VALUE=DATE:20070307T100000\r\n"},
        OtherLine{"a_carriage_return_inside_a_value", "LOCATION:Back\rroom\r\n"},
        OtherLine{"blanks_at_either_end_of_a_value", "COMMENT:  Bring the list  \r\n"},
        OtherLine{"an_escaped_line_break_in_capitals", "DESCRIPTION:one\\Ntwo\r\n"},
        OtherLine{"a_rule_naming_the_month_before_the_day", "RRULE:FREQ=WEEKLY;BYMONTH=3;BYDAY=WE\r\n"},
        OtherLine{"a_duration_written_in_full", "TRIGGER:-P0DT0H30M0S\r\n", Where::Alarm},
        OtherLine{"a_quoted_parameter_and_a_lower_case_role",
                  "ATTENDEE;CN=\"Ann\";ROLE=req-participant:mailto:ann@example.org\r\n"},
        OtherLine{"parameters_libical_does_not_know", "LOCATION;X-FLOOR=2;LANGUAGE=en:Comic shop\r\n"},
        OtherLine{"another_programs_own_property", "X-OTHER-APP-FLAG;X-KIND=a,b:kept\\, as written\r\n"},
        OtherLine{"a_line_folded_early", "DESCRIPTION:A line that another program\r\n  folded early\r\n"},
        OtherLine{"a_line_folded_with_a_tab", "DESCRIPTION:folded\r\n\twith a tab\r\n"},
        OtherLine{"a_line_ended_by_a_line_feed", "COMMENT:ends in a line feed\n"},
        OtherLine{"text_that_is_not_utf8", "LOCATION:Caf\xE9 Noir\r\n"},
        OtherLine{"a_calendar_line_with_a_blank_at_its_end", "X-WR-CALDESC:Home \r\n", Where::Calendar},
        OtherLine{"a_calendar_method_in_lower_case", "METHOD:publish\r\n", Where::Calendar},
        // Lines libical reports as errors: the file is not taken.
        OtherLine{"a_date_libical_cannot_read", "EXDATE:someday\r\n", Where::Event, Outcome::Refused},
        OtherLine{"a_property_libical_does_not_know", "NOTAPROPERTY:x\r\n", Where::Event, Outcome::Refused}),
    [](const ::testing::TestParamInfo<OtherLine> &info) { return std::string(info.param.name); });

} // namespace
