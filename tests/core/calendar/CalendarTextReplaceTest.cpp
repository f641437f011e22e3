#include "core/calendar/CalendarDocument.h"

#include <QList>

#include <gtest/gtest.h>

using namespace varnolt;

// Replacing a date's entries straight in the file's text must give the very bytes that the
// way through libical gives, for every file the program writes, and must leave every other
// file to libical.

namespace {

const QDate March7(2007, 3, 7);
const QDate February28(2007, 2, 28);
const QDate March14(2007, 3, 14);
const QDateTime OldStamp(QDate(2007, 2, 20), QTime(8, 30, 5), Qt::UTC);
const QDateTime NewStamp(QDate(2007, 3, 1), QTime(23, 59, 59), Qt::UTC);

// Titles that libical escapes or folds: commas, semicolons and backslashes, and long
// titles whose fold falls inside two-, three- and four-octet characters or after a blank.
QStringList awkwardTitles()
{
    QStringList titles = {
        u"Batman, Robin; and \\ the Joker: \"Chapter 1\""_qs,
        u"  Spaced out  "_qs,
        u"Caf\u00E9 \u2014 "_qs + QString(100, u'\u00E9'),
        QString(80, u'x') + u" \u00FC"_qs,
    };
    QString faces;
    for (int i = 0; i < 30; ++i)
        faces += u"\U0001F600"_qs; // four octets each
    for (int shift = 0; shift < 4; ++shift) {
        titles += QString(shift, u'a') + QString(40, u'\u2603'); // three octets each
        titles += QString(shift, u'b') + faces;
        titles += QString(60 + shift, u'c') + u";,;,\\\\"_qs + QString(30, u'd');
    }
    return titles;
}

CalendarEntries makeEntries(const QDate &date, const QStringList &titles, const char *uidPrefix)
{
    CalendarEntries entries;
    int n = 0;
    for (const QString &title : titles)
        entries.append({date, title, QStringLiteral("%1-%2@varnolt").arg(QLatin1String(uidPrefix)).arg(++n)});
    return entries;
}

// The text of entries as the program writes them, without the calendar around them.
QByteArray entriesText(const QDate &date, const QStringList &titles, const char *uidPrefix)
{
    CalendarDocument document;
    document.addEntries(makeEntries(date, titles, uidPrefix), OldStamp);
    const QByteArray text = document.toBytes();
    const qsizetype begin = text.indexOf("BEGIN:VEVENT");
    return text.mid(begin, text.lastIndexOf("END:VCALENDAR") - begin);
}

const char *const ForeignSameDate = "BEGIN:VEVENT\r\nUID:dentist@example.org\r\n"
                                    "DTSTART;VALUE=DATE:20070307\r\nSUMMARY:Dentist\\, Dr. Ames\r\n"
                                    "X-OTHER-APP-FLAG:kept\r\nEND:VEVENT\r\n";
const char *const ForeignWithAlarm = "BEGIN:VEVENT\r\nUID:signing@example.org\r\n"
                                     "DTSTART;TZID=America/New_York:20070307T180000\r\nSUMMARY:Signing\r\n"
                                     "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nDESCRIPTION:Go\r\n"
                                     "END:VALARM\r\nEND:VEVENT\r\n";
const char *const MarkedTodo = "BEGIN:VTODO\r\nUID:todo@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                               "SUMMARY:Ask about the variant\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VTODO\r\n";
const char *const Journal = "BEGIN:VJOURNAL\r\nUID:j@example.org\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n";
const char *const Zone = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\n"
                         "DTSTART:19701101T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
                         "END:STANDARD\r\nEND:VTIMEZONE\r\n";
// The program's entry of the date in a form it does not write itself: a time, an alarm.
const char *const OursTimed = "BEGIN:VEVENT\r\nUID:a-3@varnolt\r\nDTSTART:20070307T100000\r\n"
                              "SUMMARY:Sandman #3\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n";
const char *const OursWithAlarm = "BEGIN:VEVENT\r\nUID:a-4@varnolt\r\nDTSTART;VALUE=DATE:20070307\r\n"
                                  "SUMMARY:Conan #2\r\nX-VARNOLT-PULL-LIST:TRUE\r\nBEGIN:VALARM\r\n"
                                  "ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Shop\r\nEND:VALARM\r\n"
                                  "END:VEVENT\r\n";

QByteArray calendar(const QList<QByteArray> &blocks,
                    const QByteArray &header = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                               "PRODID:-//Other Calendar Program//EN\r\n"
                                               "X-WR-CALNAME:Home\r\n")
{
    return header + blocks.join() + "END:VCALENDAR\r\n";
}

// The file as the program leaves it: libical's writing of the calendar.
QByteArray written(const QByteArray &text)
{
    CalendarDocument document;
    QString why;
    EXPECT_TRUE(document.parse(text, &why)) << why.toStdString();
    return document.toBytes();
}

struct ViaLibical
{
    bool ok = false;
    CalendarDocument::Replacement replacement;
};

// What the export does through libical: read, remove, add, check.
ViaLibical viaLibical(const QByteArray &text, const QDate &date, const CalendarEntries &entries)
{
    ViaLibical result;
    CalendarDocument document;
    if (!document.parse(text))
        return result;
    result.replacement.removed = document.removeEntries(date);
    result.replacement.added = document.addEntries(entries, NewStamp);
    result.ok = document.checkedBytes(date, result.replacement.added, &result.replacement.bytes);
    return result;
}

struct WrittenCase
{
    const char *name;
    QByteArray file; // before libical's writing
};

void PrintTo(const WrittenCase &c, std::ostream *os) { *os << c.name; }

class WrittenFileTable : public ::testing::TestWithParam<WrittenCase>
{
};

TEST_P(WrittenFileTable, GivesTheBytesOfTheWayThroughLibical)
{
    const QByteArray file = written(GetParam().file);
    const QList<CalendarEntries> exports = {
        makeEntries(March7, {u"Hellboy #1"_qs, u"Fables #60"_qs}, "new"),
        makeEntries(March7, awkwardTitles(), "awk"),
        {},
    };
    for (const CalendarEntries &entries : exports) {
        SCOPED_TRACE(entries.size());
        const ViaLibical expected = viaLibical(file, March7, entries);
        ASSERT_TRUE(expected.ok);
        CalendarDocument::Replacement fast;
        ASSERT_TRUE(CalendarDocument::replaceInText(file, March7, entries, NewStamp, &fast))
            << "the program's own file was left to libical";
        EXPECT_EQ(fast.removed, expected.replacement.removed);
        EXPECT_EQ(fast.added, expected.replacement.added);
        // As text, so that a failure shows the lines that differ.
        EXPECT_EQ(fast.bytes.toStdString(), expected.replacement.bytes.toStdString());

        // And again on the result, as the next export of the same date does.
        const ViaLibical again = viaLibical(fast.bytes, March7, entries);
        CalendarDocument::Replacement fastAgain;
        ASSERT_TRUE(again.ok);
        ASSERT_TRUE(CalendarDocument::replaceInText(fast.bytes, March7, entries, NewStamp, &fastAgain));
        EXPECT_EQ(fastAgain.removed, entries.isEmpty() ? 0 : fast.added);
        EXPECT_EQ(fastAgain.bytes.toStdString(), again.replacement.bytes.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, WrittenFileTable,
    ::testing::Values(
        WrittenCase{"mixed_dates",
                    calendar({entriesText(March7, {u"A"_qs, u"B"_qs, u"C"_qs}, "a"),
                              entriesText(February28, {u"D"_qs, u"E"_qs}, "b"),
                              entriesText(March7, {u"F"_qs, u"G"_qs}, "c"),
                              entriesText(March14, {u"H"_qs}, "d")})},
        WrittenCase{"foreign_content_kept",
                    calendar({ForeignSameDate, entriesText(March7, {u"A"_qs, u"B"_qs}, "a"),
                              ForeignWithAlarm, MarkedTodo, Journal,
                              entriesText(February28, {u"C"_qs}, "b")})},
        WrittenCase{"time_zone_first", calendar({Zone, entriesText(March7, {u"A"_qs}, "a"), ForeignWithAlarm})},
        WrittenCase{"entries_first", calendar({entriesText(March7, {u"A"_qs, u"B"_qs}, "a"), Journal})},
        WrittenCase{"entries_last", calendar({Journal, ForeignSameDate, entriesText(March7, {u"A"_qs}, "a")})},
        WrittenCase{"awkward_titles_kept_and_replaced",
                    calendar({entriesText(February28, awkwardTitles(), "old"),
                              entriesText(March7, awkwardTitles(), "now")})},
        WrittenCase{"nothing_of_the_date", calendar({entriesText(March14, {u"A"_qs}, "a"), Journal})},
        WrittenCase{"foreign_empty_calendar", calendar({})},
        WrittenCase{"the_programs_new_calendar", CalendarDocument().toBytes()}),
    [](const ::testing::TestParamInfo<WrittenCase> &info) { return std::string(info.param.name); });

struct OddCase
{
    const char *name;
    QByteArray file;
};

void PrintTo(const OddCase &c, std::ostream *os) { *os << c.name; }

class OddFileTable : public ::testing::TestWithParam<OddCase>
{
};

// Files the program did not write as they are: libical decides about them, so the text is
// left alone, whatever libical then makes of it.
TEST_P(OddFileTable, IsLeftToLibical)
{
    CalendarDocument::Replacement fast;
    fast.removed = -1;
    EXPECT_FALSE(CalendarDocument::replaceInText(GetParam().file, March7,
                                                 makeEntries(March7, {u"Hellboy #1"_qs}, "new"),
                                                 NewStamp, &fast));
    EXPECT_EQ(fast.removed, -1);
}

QByteArray programFile()
{
    return written(calendar({entriesText(March7, {u"A"_qs, u"Long "_qs + QString(90, u'\u00E9')}, "a"),
                             Journal}));
}

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, OddFileTable,
    ::testing::Values(
        OddCase{"empty", QByteArray()},
        OddCase{"not_a_calendar", "Hello\r\n"},
        OddCase{"line_feeds_only", programFile().replace("\r\n", "\n")},
        OddCase{"byte_order_mark", "\xEF\xBB\xBF" + programFile()},
        OddCase{"blank_line_after_the_end", programFile() + "\r\n"},
        OddCase{"two_calendars", programFile() + programFile()},
        OddCase{"without_its_end", programFile().chopped(15)},
        OddCase{"lower_case_begin", replaced(programFile(), "BEGIN:VJOURNAL", "begin:VJOURNAL")},
        OddCase{"end_of_another_name", replaced(programFile(), "END:VJOURNAL", "END:VTODO")},
        OddCase{"bare_carriage_return", replaced(programFile(), "SUMMARY:A\r\n", "SUMMARY:A\rB\r\n")},
        OddCase{"a_nul_in_an_entry", replaced(programFile(), "SUMMARY:A\r\n", QByteArray("SUMMARY:A\0B\r\n", 14))},
        OddCase{"title_folded_elsewhere", replaced(programFile(), "SUMMARY:Long ", "SUMMARY:\r\n Long ")},
        OddCase{"comma_not_escaped", replaced(programFile(), "SUMMARY:A\r\n", "SUMMARY:A,B\r\n")},
        OddCase{"date_time_start", replaced(programFile(), "DTSTART;VALUE=DATE:20070307\r\nDTEND",
                                            "DTSTART:20070307T100000\r\nDTEND")},
        OddCase{"property_after_the_components",
                replaced(programFile(), "END:VCALENDAR", "X-WR-CALDESC:Late\r\nEND:VCALENDAR")},
        OddCase{"time_zone_after_an_entry", calendar({entriesText(March7, {u"A"_qs}, "a"), Zone})},
        OddCase{"entry_with_time", written(calendar({OursTimed, entriesText(March7, {u"A"_qs}, "a")}))},
        OddCase{"entry_with_alarm", written(calendar({entriesText(March7, {u"A"_qs}, "a"), OursWithAlarm}))},
        OddCase{"block_libical_drops",
                calendar({entriesText(March7, {u"A"_qs}, "a"), "BEGIN:X-THING\r\nX-A:1\r\nEND:X-THING\r\n"})},
        OddCase{"unknown_property", calendar({entriesText(March7, {u"A"_qs}, "a"), Journal}).replace(
                                        "SUMMARY:Notes", "SUMMARY:Notes\r\nNOTAPROPERTY:x")}),
    [](const ::testing::TestParamInfo<OddCase> &info) { return std::string(info.param.name); });

} // namespace
