#include "core/calendar/CalendarLayout.h"
#include "core/calendar/CalendarTextReplace.h"

#include "support/calendar/CalendarDocument.h"

#include <QList>

#include <gtest/gtest.h>

using namespace varnolt;
using varnolt::test::CalendarDocument;

// An export replaces the program's entries of a date in the file's text: the date's entries
// (in whatever form) go, the new ones come before the calendar's END line, and every other
// octet of the file stays as written. A file that cannot be read that way is refused.

namespace {

using Outcome = CalendarTextReplace::Outcome;
using Replacement = CalendarTextReplace::Replacement;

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
QByteArray entriesText(const CalendarEntries &entries, const QDateTime &stamp)
{
    CalendarDocument document;
    document.addEntries(entries, stamp);
    const QByteArray text = document.toBytes();
    const qsizetype begin = text.indexOf("BEGIN:VEVENT");
    return begin < 0 ? QByteArray() : text.mid(begin, text.lastIndexOf("END:VCALENDAR") - begin);
}

QByteArray oldEntries(const QDate &date, const QStringList &titles, const char *uidPrefix)
{
    return entriesText(makeEntries(date, titles, uidPrefix), OldStamp);
}

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

QByteArray lineFeeds(QByteArray text)
{
    return text.replace("\r\n", "\n");
}

const QByteArray ProgramHeader = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Brackmoor Stuff//Varnolt//EN\r\n"
                                 "CALSCALE:GREGORIAN\r\nX-WR-CALNAME:Varnolt\r\n";
const QByteArray ForeignHeader = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Calendar Program//EN\r\n"
                                 "X-WR-CALNAME:Home\r\n";
const QByteArray End = "END:VCALENDAR\r\n";

const QByteArray ForeignSameDate = "BEGIN:VEVENT\r\nUID:dentist@example.org\r\n"
                                   "DTSTART;VALUE=DATE:20070307\r\nSUMMARY:Dentist\\, Dr. Ames\r\n"
                                   "X-OTHER-APP-FLAG:kept\r\nEND:VEVENT\r\n";
const QByteArray ForeignWithAlarm = "BEGIN:VEVENT\r\nUID:signing@example.org\r\n"
                                    "DTSTART;TZID=America/New_York:20070307T180000\r\nSUMMARY:Signing\r\n"
                                    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nDESCRIPTION:Go\r\n"
                                    "END:VALARM\r\nLOCATION:After the alarm\r\nEND:VEVENT\r\n";
// Every line but the first three is one that libical reads without an error and writes
// back otherwise: blanks trimmed, an unknown escape and a CR dropped, numbers and a status
// rewritten, a date's VALUE dropped from a date-time, a rule's and a duration's parts
// reordered and shortened, a parameter unquoted and put in capitals, folded elsewhere.
const QByteArray ForeignLibicalRewrites =
    "BEGIN:VEVENT\r\nUID:rewrites@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
    "DTEND;VALUE=DATE:20070307T100000\r\nSUMMARY:  Blanks at either end  \r\nDESCRIPTION:a\\qb\r\n"
    "GEO:1;2;3\r\nREQUEST-STATUS:2.0;Success\r\nLOCATION:Back\rroom\r\n"
    "RRULE:FREQ=WEEKLY;BYMONTH=3;BYDAY=WE\r\n"
    "ATTENDEE;CN=\"Ann\";ROLE=req-participant:mailto:ann@example.org\r\n"
    "COMMENT:A comment folded\r\n  after its seventeenth octet\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P0DT0H30M0S\r\nDESCRIPTION:Go\r\nEND:VALARM\r\nEND:VEVENT\r\n";
// Blocks libical reads without an error and leaves out when it writes the calendar.
const QByteArray XBlock = "BEGIN:X-OTHER-APP\r\nX-SETTING:1\r\nEND:X-OTHER-APP\r\n";
const QByteArray EventWithLocationBlock = "BEGIN:VEVENT\r\nUID:a@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                                          "SUMMARY:Signing\r\nBEGIN:VLOCATION\r\nUID:loc\r\nNAME:Comic shop\r\n"
                                          "END:VLOCATION\r\nEND:VEVENT\r\n";
const QByteArray MarkedTodo = "BEGIN:VTODO\r\nUID:todo@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                              "SUMMARY:Ask about the variant\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VTODO\r\n";
const QByteArray Journal = "BEGIN:VJOURNAL\r\nUID:j@example.org\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n";
const QByteArray Zone = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\n"
                        "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                        "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
// The program's entries in forms it does not write: a time, an alarm, a title folded
// elsewhere, a date-time start.
const QByteArray OursTimed = "BEGIN:VEVENT\r\nUID:a-3@varnolt\r\nDTSTART:20070307T100000\r\n"
                             "SUMMARY:Sandman #3\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n";
const QByteArray OursWithAlarm = "BEGIN:VEVENT\r\nUID:a-4@varnolt\r\nDTSTART;VALUE=DATE:20070307\r\n"
                                 "SUMMARY:Conan #2\r\nX-VARNOLT-PULL-LIST:TRUE\r\nBEGIN:VALARM\r\n"
                                 "ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Shop\r\nEND:VALARM\r\n"
                                 "END:VEVENT\r\n";
QByteArray oursFoldedElsewhere(const QDate &date)
{
    return replaced(oldEntries(date, {u"Fables #60"_qs}, "fold"), "SUMMARY:Fables", "SUMMARY:\r\n Fables");
}
QByteArray oursWithDateTimeStart(const QDate &date)
{
    const QByteArray day = date.toString(u"yyyyMMdd").toLatin1();
    return replaced(oldEntries(date, {u"Hellboy #1"_qs}, "time"), "DTSTART;VALUE=DATE:" + day,
                    "DTSTART:" + day + "T090000");
}

// X- blocks each inside the one before, as a component of the calendar: blocks nested depth
// deep, the calendar counted.
QByteArray nestedBlocks(int depth)
{
    QByteArray text;
    for (int level = 2; level <= depth; ++level)
        text += "BEGIN:X-A\r\n";
    for (int level = 2; level <= depth; ++level)
        text += "END:X-A\r\n";
    return text;
}

// A component of a file, and whether it is one of the program's entries on March 7.
struct Piece
{
    QByteArray text;
    bool ofTheDate = false;
};

struct FileCase
{
    const char *name;
    QList<Piece> pieces;
    QByteArray header;
    QByteArray tail; // the calendar's lines after its components
    QByteArray end;

    QByteArray file() const
    {
        QByteArray text = header;
        for (const Piece &piece : pieces)
            text += piece.text;
        return text + tail + end;
    }
    // The file after an export of March 7 whose entries are written as added (without a
    // byte order mark, which the program does not write).
    QByteArray exported(const QByteArray &added) const
    {
        QByteArray text = header.startsWith("\xEF\xBB\xBF") ? header.sliced(3) : header;
        for (const Piece &piece : pieces)
            text += piece.ofTheDate ? QByteArray() : piece.text;
        return text + tail + added + end;
    }
    int ofTheDate() const
    {
        return int(std::count_if(pieces.cbegin(), pieces.cend(), [](const Piece &p) { return p.ofTheDate; }));
    }
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

FileCase row(const char *name, const QList<Piece> &pieces, const QByteArray &header = ProgramHeader,
             const QByteArray &tail = {}, const QByteArray &end = End)
{
    return {name, pieces, header, tail, end};
}

class FileTable : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(FileTable, ReplacesTheDatesEntriesAndKeepsEveryOtherOctet)
{
    const FileCase &c = GetParam();
    const QList<CalendarEntries> exports = {
        makeEntries(March7, {u"Hellboy #1"_qs, u"Fables #60"_qs}, "new"),
        makeEntries(March7, awkwardTitles(), "awk"),
        {},
    };
    for (const CalendarEntries &entries : exports) {
        SCOPED_TRACE(entries.size());
        const QByteArray expected = c.exported(entriesText(entries, NewStamp));
        Replacement fast;
        QString why;
        ASSERT_EQ(CalendarTextReplace::replace(c.file(), March7, entries, NewStamp, &fast, &why),
                  Outcome::Replaced)
            << why.toStdString();
        EXPECT_EQ(fast.removed, c.ofTheDate());
        EXPECT_EQ(fast.added, entries.size());
        // As text, so that a failure shows the lines that differ.
        EXPECT_EQ(fast.bytes.toStdString(), expected.toStdString());

        // libical, reading the whole file, finds the new entries and no old one of the date.
        CalendarDocument whole;
        ASSERT_TRUE(whole.parse(fast.bytes, &why)) << why.toStdString();
        EXPECT_EQ(whole.entryCount(March7), entries.size());

        // The next export of the date replaces exactly these entries.
        Replacement again;
        ASSERT_EQ(CalendarTextReplace::replace(fast.bytes, March7, entries, NewStamp, &again), Outcome::Replaced);
        EXPECT_EQ(again.removed, entries.size());
        EXPECT_EQ(again.bytes.toStdString(), expected.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, FileTable,
    ::testing::Values(
        row("program_file",
            {{oldEntries(February28, {u"A"_qs, u"B"_qs}, "a")},
             {oldEntries(March7, {u"C"_qs}, "b"), true},
             {oldEntries(March7, {u"D"_qs}, "c"), true},
             {oldEntries(March14, {u"E"_qs}, "d")}}),
        row("awkward_titles",
            {{oldEntries(February28, awkwardTitles(), "old")},
             {oldEntries(March7, {awkwardTitles().at(2)}, "now"), true}}),
        row("other_programs_blocks_between_entries",
            {{ForeignSameDate},
             {oldEntries(March7, {u"A"_qs}, "a"), true},
             {ForeignWithAlarm},
             {MarkedTodo},
             {oldEntries(March7, {u"B"_qs}, "b"), true},
             {Journal},
             {oldEntries(February28, {u"C"_qs}, "c")}},
            ForeignHeader),
        row("time_zones_before_and_after_entries",
            {{Zone}, {oldEntries(March7, {u"A"_qs}, "a"), true}, {replaced(Zone, "New_York", "Chicago")}}),
        row("values_libical_would_rewrite",
            {{ForeignLibicalRewrites}, {oldEntries(March7, {u"A"_qs}, "a"), true}}),
        row("blocks_libical_would_drop",
            {{XBlock}, {oldEntries(March7, {u"A"_qs}, "a"), true}, {EventWithLocationBlock}}),
        row("the_programs_entries_in_other_forms",
            {{OursTimed, true},
             {OursWithAlarm, true},
             {oursFoldedElsewhere(March7), true},
             {oursWithDateTimeStart(March7), true},
             {oursFoldedElsewhere(March14)},
             {oursWithDateTimeStart(February28)}}),
        row("line_feeds_only",
            {{lineFeeds(oldEntries(March7, {u"A"_qs}, "a")), true},
             {lineFeeds(ForeignWithAlarm)},
             {lineFeeds(oldEntries(March14, {u"B"_qs}, "b"))}},
            lineFeeds(ForeignHeader), {}, lineFeeds(End)),
        row("byte_order_mark_and_lower_case",
            {{oldEntries(March7, {u"A"_qs}, "a"), true},
             {replaced(replaced(Journal, "BEGIN:VJOURNAL", "begin:vjournal"), "END:VJOURNAL", "End:VJournal")}},
            "\xEF\xBB\xBF" + ForeignHeader, {}, "end:VCALENDAR\r\n"),
        row("own_lines_after_the_components",
            {{Journal}, {oldEntries(March7, {u"A"_qs}, "a"), true}},
            ForeignHeader, "X-WR-CALDESC:Written late\r\n"),
        row("lines_outside_the_calendar",
            {{oldEntries(March7, {u"A"_qs}, "a"), true}},
            "Exported by hand\r\n\r\n" + ForeignHeader, {}, End + "\r\n-- \r\n"),
        row("without_a_last_line_end", {{oldEntries(March7, {u"A"_qs}, "a"), true}}, ForeignHeader, {},
            "END:VCALENDAR"),
        row("a_line_as_long_as_read",
            {{replaced(Journal, "SUMMARY:Notes",
                       "SUMMARY:" + QByteArray(CalendarLayout::MaxLineBytes - 8, 'n'))},
             {oldEntries(March7, {u"A"_qs}, "a"), true}}),
        row("nothing_but_the_calendar", {}),
        row("nothing_of_the_date", {{oldEntries(March14, {u"A"_qs}, "a")}, {Journal}}),
        row("blocks_nested_as_deep_as_read",
            {{nestedBlocks(CalendarLayout::MaxDepth)}, {oldEntries(March7, {u"A"_qs}, "a"), true}})),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

TEST(CalendarTextReplace, AnEmptyFileBecomesTheProgramsNewCalendar)
{
    const CalendarEntries entries = makeEntries(March7, {u"Hellboy #1"_qs}, "new");
    const QByteArray expected = ProgramHeader + entriesText(entries, NewStamp) + End;
    ASSERT_EQ(CalendarDocument().toBytes(), ProgramHeader + End);
    for (const QByteArray &file : {QByteArray(), QByteArray("\r\n \t\n"), QByteArray("\xEF\xBB\xBF\r\n")}) {
        Replacement fast;
        ASSERT_EQ(CalendarTextReplace::replace(file, March7, entries, NewStamp, &fast), Outcome::Replaced);
        EXPECT_EQ(fast.bytes.toStdString(), expected.toStdString());
        EXPECT_TRUE(CalendarTextReplace::isReadable(file));
    }
}

struct RefusedCase
{
    const char *name;
    QByteArray file;
    QString why; // the sentence, or its beginning when it ends in "("
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class RefusedFileTable : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedFileTable, IsRefusedWithASentenceAboutIt)
{
    const RefusedCase &c = GetParam();
    Replacement fast;
    fast.removed = -1;
    QString why;
    const Outcome outcome = CalendarTextReplace::replace(c.file, March7, makeEntries(March7, {u"Hellboy #1"_qs}, "new"),
                                                         NewStamp, &fast, &why);
    EXPECT_TRUE(outcome == Outcome::Refused) << "the export took the file";
    EXPECT_EQ(fast.removed, -1);
    if (c.why.endsWith(u'(')) {
        EXPECT_TRUE(why.startsWith(c.why)) << why.toStdString();
    } else {
        EXPECT_EQ(why.toStdString(), c.why.toStdString());
    }

    QString usable;
    EXPECT_FALSE(CalendarTextReplace::isReadable(c.file, &usable));
    EXPECT_EQ(usable.toStdString(), why.toStdString());
}

QByteArray withEntry(const QByteArray &block)
{
    return ProgramHeader + oldEntries(March7, {u"A"_qs}, "a") + block + End;
}

QByteArray foldedEvery(QByteArrayView line, qsizetype width)
{
    QByteArray folded;
    for (qsizetype at = 0; at < line.size(); at += width) {
        if (at > 0)
            folded += "\r\n ";
        folded += line.sliced(at, std::min(width, line.size() - at));
    }
    return folded + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, RefusedFileTable,
    ::testing::Values(
        RefusedCase{"not_a_calendar", "Pull list for March 7:\r\nFables #60\r\n", u"It is not a calendar file."_qs},
        RefusedCase{"a_card", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n", u"It is not a calendar file."_qs},
        RefusedCase{"two_calendars", withEntry({}) + withEntry({}), u"It holds more than one calendar."_qs},
        RefusedCase{"an_event_after_the_calendar", withEntry({}) + ForeignSameDate,
                    u"Part of it lies outside the calendar (a VEVENT block)."_qs},
        // The block's name is shown cut at 40 octets, never inside a character.
        RefusedCase{"a_long_block_name_after_the_calendar",
                    withEntry({}) + "BEGIN:" + QByteArray(38, 'X') + "\u20AC\r\nEND:" + QByteArray(38, 'X') + "\u20AC\r\n",
                    u"Part of it lies outside the calendar (a "_qs + QString(38, u'X') + u" block)."_qs},
        RefusedCase{"without_its_end", withEntry(Journal).chopped(End.size()),
                    u"It is not a calendar file, or it is incomplete."_qs},
        RefusedCase{"an_end_of_another_block", withEntry(replaced(Journal, "END:VJOURNAL", "END:VTODO")),
                    u"Part of it cannot be read (END:VTODO where a VJOURNAL block is open)."_qs},
        // libical leaves this block out without an error.
        RefusedCase{"a_begin_line_with_a_parameter", withEntry(replaced(Journal, "BEGIN:VJOURNAL", "BEGIN;X=1:VJOURNAL")),
                    u"Part of it cannot be read (a BEGIN or END line that names no block)."_qs},
        RefusedCase{"a_value_libical_cannot_read",
                    withEntry(replaced(ForeignSameDate, "DTSTART;VALUE=DATE:20070307", "DTSTART:someday")),
                    u"Part of it cannot be read ("_qs},
        RefusedCase{"an_unknown_property", withEntry(replaced(Journal, "SUMMARY:Notes", "SUMMARY:Notes\r\nNOTAPROPERTY:x")),
                    u"Part of it cannot be read ("_qs},
        RefusedCase{"an_error_in_the_calendars_own_lines", replaced(withEntry(Journal), "CALSCALE:GREGORIAN", "CALSCALE:"),
                    u"Part of it cannot be read ("_qs},
        RefusedCase{"a_nul", replaced(withEntry({}), "SUMMARY:A", QByteArray("SUMMARY:A\0B", 11)),
                    u"It is not a calendar file (it holds binary data)."_qs},
        // The content lines too long to read: as one line, and folded into short ones.
        RefusedCase{"a_line_too_long",
                    withEntry(replaced(Journal, "SUMMARY:Notes", "SUMMARY:" + QByteArray(CalendarLayout::MaxLineBytes, 'n'))),
                    u"Its line 17 is longer than 256 KB, too long for this program\u2019s calendar."_qs},
        RefusedCase{"a_folded_line_too_long",
                    withEntry(replaced(Journal, "SUMMARY:Notes\r\n",
                                       foldedEvery("DESCRIPTION:" + QByteArray(CalendarLayout::MaxLineBytes, 'n'), 74))),
                    u"Its line 17 is longer than 256 KB, too long for this program\u2019s calendar."_qs},
        // libical reads nested blocks by recursion: a deep enough file overflows its stack.
        RefusedCase{"blocks_nested_too_deep", withEntry(nestedBlocks(CalendarLayout::MaxDepth + 1)),
                    u"Its line 34 opens a block nested more than 20 deep, too deep for this program\u2019s "
                    u"calendar."_qs},
        // libical drops white space before the colon and ends the block there, so a calendar
        // that it reads whole would end before the new entries.
        RefusedCase{"an_end_line_with_a_blank_before_its_colon",
                    withEntry(replaced(ForeignSameDate, "END:VEVENT", "END :VEVENT\r\nEND:VEVENT")),
                    u"Part of it cannot be read (a BEGIN or END line that names no block)."_qs},
        RefusedCase{"the_calendars_end_with_a_blank_before_its_colon", withEntry("END :VCALENDAR\r\n"),
                    u"Part of it cannot be read (a BEGIN or END line that names no block)."_qs},
        RefusedCase{"the_calendars_end_with_a_tab_before_its_colon", withEntry("end\t:VCALENDAR\r\n"),
                    u"Part of it cannot be read (a BEGIN or END line that names no block)."_qs},
        RefusedCase{"a_begin_line_with_a_blank_before_its_colon",
                    withEntry(replaced(Journal, "BEGIN:VJOURNAL", "BEGIN :VJOURNAL")),
                    u"Part of it cannot be read (a BEGIN or END line that names no block)."_qs}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

} // namespace
