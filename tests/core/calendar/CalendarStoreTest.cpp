#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarLayout.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CalendarTextReplace.h"

#include "support/FailingSyscalls.h"
#include "support/IcsReader.h"
#include "support/LibicalParses.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <stop_token>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;
namespace Faults = varnolt::test::FailingSyscalls;

namespace {

const QDate March7(2007, 3, 7);

class CalendarStoreTest : public ::testing::Test
{
protected:
    QString storePath() const { return home.paths().dataFolder() + u"/Varnolt Calendar.ics"_qs; }
    CalendarStore store() const { return CalendarStore::inDataFolder(home.paths()); }

    void SetUp() override { ASSERT_TRUE(home.paths().createFolders()); }

    CalendarStoreResult exportTitles(const QDate &date, const QStringList &titles) const
    {
        return store().replaceEntries(date, CalendarExport::entries(date, titles));
    }

    IcsContent read() const
    {
        QString error;
        const std::optional<IcsContent> content = readIcs(storePath(), &error);
        EXPECT_TRUE(content) << error.toStdString();
        return content.value_or(IcsContent());
    }

    static QStringList summaries(const QList<IcsEvent> &events)
    {
        QStringList result;
        for (const IcsEvent &event : events)
            result.append(event.summary);
        return result;
    }

    TempHome home;
};

TEST_F(CalendarStoreTest, FirstExportWritesAllDayEntriesACalendarReads)
{
    EXPECT_EQ(store().path(), storePath());
    EXPECT_TRUE(store().isUsable()); // no file yet

    const CalendarStoreResult result = exportTitles(March7, {u"Fables #60"_qs, u"Hellboy #1"_qs});
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.removed, 0);

    const IcsContent content = read();
    EXPECT_EQ(content.calendarName, u"Varnolt"_qs);
    ASSERT_EQ(content.events.size(), 2);
    for (const IcsEvent &event : content.events) {
        EXPECT_TRUE(event.allDay);
        EXPECT_EQ(event.dtstart, u"2007-03-07"_qs);
        EXPECT_EQ(event.dtend, u"2007-03-08"_qs);
        EXPECT_EQ(event.marker, u"TRUE"_qs);
        EXPECT_FALSE(event.uid.isEmpty());
    }
    EXPECT_EQ(summaries(content.events), (QStringList{u"Fables #60"_qs, u"Hellboy #1"_qs}));
}

TEST_F(CalendarStoreTest, AwkwardTitlesReadBackIdentically)
{
    const QString long75 = u"The Amazing Adventures of the Extraordinarily Long-Titled Hero: "
                           u"Volume One Hundred and Twelve (Variant Cover Edition) #1"_qs;
    const QStringList titles = {
        u"Batman, Robin and Nightwing #3"_qs,
        u"X-Men; Phoenix Endsong #2"_qs,
        u"C:\\Comics\\Back\\Slash #1"_qs,
        u"Ghost \"In Quotes\": Chapter 1"_qs,
        u"P\u00E9pito \u00DCber Caf\u00E9 \u2014 \u03A9mega \u20AC5"_qs,
        u"\u9244\u8155\u30A2\u30C8\u30E0 \U0001F680 Rocket #1"_qs,
        long75,
        // Multi-octet characters everywhere a fold could fall.
        QString(40, QChar(0x00E9)) + QString(30, QChar(0x4E2D)),
        u"a"_qs + QString(25, QChar(0x20AC)) + u" , ; \\ "_qs + QString(20, QChar(0x00FC)),
        QString::fromUcs4(U"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606"
                          U"\U0001F607\U0001F608\U0001F609\U0001F60A\U0001F60B\U0001F60C\U0001F60D"
                          U"\U0001F60E\U0001F60F\U0001F610\U0001F611\U0001F612\U0001F613\U0001F614"),
    };
    ASSERT_TRUE(exportTitles(March7, titles).ok());

    const IcsContent content = read();
    EXPECT_EQ(content.longLines, 0);
    EXPECT_EQ(content.splitCharacters, 0);
    ASSERT_EQ(content.events.size(), titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(content.events[i].summary, titles[i]) << i;
        EXPECT_EQ(content.events[i].dtstart, u"2007-03-07"_qs) << i;
    }
}

TEST_F(CalendarStoreTest, ABackslashBeforeAnNIsEscapedNotANewline)
{
    // python3-icalendar 4.0.3 reads the file's \\n (an escaped backslash, then n) back as a
    // backslash and a line break, so this title is checked in the file's own text.
    ASSERT_TRUE(exportTitles(March7, {u"Back\\Slash \\n Not A Newline #1"_qs}).ok());
    EXPECT_TRUE(home.read(storePath()).contains("\r\nSUMMARY:Back\\\\Slash \\\\n Not A Newline #1\r\n"));
}

TEST_F(CalendarStoreTest, ExportingADateAgainReplacesOnlyThatDate)
{
    const QDate march14(2007, 3, 14);
    ASSERT_TRUE(exportTitles(March7, {u"Fables #60"_qs, u"Hellboy #1"_qs}).ok());
    ASSERT_TRUE(exportTitles(march14, {u"Astro City #2"_qs}).ok());
    const QString hellboyUid = read().eventsOn(u"2007-03-07"_qs).at(1).uid;

    const CalendarStoreResult again = exportTitles(March7, {u"Hellboy #1"_qs, u"Sandman #3"_qs});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.removed, 2);
    EXPECT_EQ(again.added, 2);

    const IcsContent content = read();
    const QList<IcsEvent> march7 = content.eventsOn(u"2007-03-07"_qs);
    EXPECT_EQ(summaries(march7), (QStringList{u"Hellboy #1"_qs, u"Sandman #3"_qs}));
    EXPECT_EQ(march7.at(0).uid, hellboyUid); // a subscribed calendar sees the same entry
    EXPECT_EQ(summaries(content.eventsOn(u"2007-03-14"_qs)), QStringList{u"Astro City #2"_qs});

    // Nothing ticked: the date's entries go, the others stay.
    ASSERT_TRUE(exportTitles(March7, {}).ok());
    EXPECT_TRUE(read().eventsOn(u"2007-03-07"_qs).isEmpty());
    EXPECT_EQ(read().events.size(), 1);
}

// libical reads a file slowly (and a long line in a time that grows with its square), so an
// export hands it each part of the file once, and the program's entries as it writes them (old
// and new) not at all; other programs' blocks that libical would write otherwise make no
// difference.
TEST_F(CalendarStoreTest, AnExportHandsEachPartOfTheFileToLibicalOnce)
{
    for (int week = 0; week < 4; ++week)
        ASSERT_TRUE(exportTitles(March7.addDays(-7 * week), {u"Fables #60"_qs, u"Hellboy #1"_qs}).ok());
    QByteArray ours = home.read(storePath());
    const QByteArray others = "BEGIN:VJOURNAL\r\nUID:notes@example.org\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"
                              "BEGIN:VEVENT\r\nUID:club@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                              "DESCRIPTION:A long line that another program\r\n  folded after its forty-sixth octet\r\n"
                              "RRULE:FREQ=WEEKLY;BYMONTH=3;BYDAY=WE\r\nEND:VEVENT\r\n";
    const QByteArray file = ours.insert(ours.lastIndexOf("END:VCALENDAR"), others);
    QByteArrayList ourUids;
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith("UID:") && line.contains("@varnolt"))
            ourUids.append(line.trimmed());
    }
    ASSERT_EQ(ourUids.size(), 8);

    for (const bool lineFeeds : {false, true}) {
        SCOPED_TRACE(lineFeeds ? "line feeds" : "CRLF");
        home.write(storePath(), lineFeeds ? QByteArray(file).replace("\r\n", "\n") : file);
        LibicalParses::record();
        const CalendarStoreResult result = exportTitles(March7, {u"Sandman #3"_qs});
        LibicalParses::stop();
        ASSERT_TRUE(result.ok()) << result.detail.toStdString();
        EXPECT_EQ(result.removed, 2);

        const QByteArrayList parsed = LibicalParses::texts();
        const auto timesParsed = [&](const QByteArray &line) {
            return std::count_if(parsed.cbegin(), parsed.cend(),
                                 [&](const QByteArray &text) { return text.contains(line); });
        };
        EXPECT_EQ(timesParsed("PRODID:-//Brackmoor Stuff//Varnolt//EN"), 1);
        EXPECT_EQ(timesParsed("UID:notes@example.org"), 1);
        EXPECT_EQ(timesParsed("UID:club@example.org"), 1);
        // The entries as written, only where their line ends are not libical's.
        for (const QByteArray &uid : std::as_const(ourUids))
            EXPECT_EQ(timesParsed(uid), lineFeeds ? 1 : 0) << uid.toStdString();
        // Nor the new entry, which is laid out as they are.
        EXPECT_EQ(timesParsed("SUMMARY:Sandman #3"), 0);
    }
}

TEST_F(CalendarStoreTest, ATitleTickedTwiceGivesTwoEntries)
{
    ASSERT_TRUE(exportTitles(March7, {u"Hellboy #1"_qs, u"Hellboy #1"_qs}).ok());
    const QList<IcsEvent> events = read().events;
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(summaries(events), (QStringList{u"Hellboy #1"_qs, u"Hellboy #1"_qs}));
    EXPECT_NE(events[0].uid, events[1].uid);
}

// Calendars that other programs write (or the user merges) into the file: the export takes out
// the program's old entry of the date, adds its new one, and leaves every other octet as it
// was, however libical would write it (it reorders a rule's parts, shortens durations, trims
// and unescapes values, rewrites numbers, drops blocks it does not know).
struct OtherProgramsFile
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const OtherProgramsFile &c, std::ostream *os) { *os << c.name; }

class OtherProgramsFileTable : public CalendarStoreTest, public ::testing::WithParamInterface<OtherProgramsFile>
{
};

const QByteArray OldEntry = "BEGIN:VEVENT\r\nUID:20070307-0000000000000000000a-1@varnolt\r\n"
                            "DTSTAMP:20070301T120000Z\r\nDTSTART;VALUE=DATE:20070307\r\n"
                            "DTEND;VALUE=DATE:20070308\r\nSUMMARY:Old Pull-List Entry #1\r\n"
                            "X-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n";

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray otherProgramsCalendar(const QByteArray &blocks)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Calendar Program//EN\r\nX-WR-CALNAME:Home\r\n"
           + blocks + OldEntry + "END:VCALENDAR\r\n";
}

TEST_P(OtherProgramsFileTable, KeepsAllButTheDatesEntryAsWritten)
{
    const QByteArray bytes = GetParam().bytes;
    home.write(storePath(), bytes);
    const std::optional<IcsContent> before = readIcs(storePath());

    const CalendarStoreResult result = exportTitles(March7, {u"Fables #60"_qs});
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.removed, 1);

    const QByteArray after = home.read(storePath());
    const QByteArray oldEntry = bytes.contains(OldEntry) ? OldEntry : QByteArray(OldEntry).replace("\r\n", "\n");
    const qsizetype old = bytes.indexOf(oldEntry);
    ASSERT_GE(old, 0);
    const QByteArray endLine = bytes.sliced(bytes.lastIndexOf("END:VCALENDAR"));
    const QByteArray kept = bytes.left(old) + bytes.sliced(old + oldEntry.size()).chopped(endLine.size());
    // As text, so that a failure shows the lines that differ.
    EXPECT_EQ(after.left(kept.size()).toStdString(), kept.toStdString());
    // The new entry is written with CRLF, as the program writes its entries, whatever the
    // file's other lines end with.
    EXPECT_TRUE(after.endsWith("X-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n" + endLine));

    // An outside reader that takes the file sees the same other events, property for
    // property, and the new entry.
    if (!before)
        return;
    const IcsContent read = this->read();
    QList<IcsEvent> expected;
    for (const IcsEvent &event : before->events) {
        if (event.summary != u"Old Pull-List Entry #1"_qs)
            expected.append(event);
    }
    ASSERT_EQ(read.events.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(read.events[i].properties, expected[i].properties) << expected[i].uid.toStdString();
    EXPECT_EQ(read.events.last().summary, u"Fables #60"_qs);
    EXPECT_EQ(read.calendarName, before->calendarName);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OtherProgramsFileTable,
    ::testing::Values(
        // A time zone whose rules name the month before the day, as most programs write them.
        OtherProgramsFile{"time_zone_and_events", fileBytes(dataFile(u"calendar/foreign.ics"_qs))},
        OtherProgramsFile{"line_feeds_only", fileBytes(dataFile(u"calendar/foreign.ics"_qs)).replace("\r\n", "\n")},
        OtherProgramsFile{"an_event_with_an_alarm_as_exported_elsewhere",
                          otherProgramsCalendar(
                              "BEGIN:VEVENT\r\nUID:club@example.org\r\nDTSTAMP:20070301T120000Z\r\n"
                              "DTSTART;TZID=\"America/New_York\":20070307T190000\r\n"
                              "RRULE:FREQ=WEEKLY;WKST=SU;BYDAY=WE\r\nSUMMARY:Comic club \r\n"
                              "ATTENDEE;CN=Ann;ROLE=req-participant:mailto:ann@example.org\r\n"
                              "DESCRIPTION:Bring the list\\, and a bag. A long line that another program\r\n"
                              "  folded after its seventy-fifth octet\r\n"
                              "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\n"
                              "TRIGGER:-P0DT0H30M0S\r\nEND:VALARM\r\nEND:VEVENT\r\n")},
        OtherProgramsFile{"values_libical_rewrites",
                          otherProgramsCalendar(
                              "BEGIN:VEVENT\r\nUID:odd@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                              "DTEND;VALUE=DATE:20070307T100000\r\nDESCRIPTION:a\\qb\r\nGEO:1;2;3\r\n"
                              "REQUEST-STATUS:2.0;Success\r\nLOCATION:Back\rroom\r\nEND:VEVENT\r\n")},
        OtherProgramsFile{"blocks_libical_drops",
                          otherProgramsCalendar(
                              "BEGIN:X-OTHER-APP\r\nX-SETTING:1\r\nEND:X-OTHER-APP\r\n"
                              "BEGIN:VNOTE\r\nX-TEXT:kept\r\nEND:VNOTE\r\n"
                              "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20070307\r\nSUMMARY:Signing\r\n"
                              "BEGIN:VLOCATION\r\nUID:loc\r\nNAME:Comic shop\r\nEND:VLOCATION\r\n"
                              "BEGIN:PARTI\r\n CIPANT\r\nUID:p\r\nEND:PARTICIPANT\r\nEND:VEVENT\r\n")},
        // libical reads this stamp without an error but writes one it cannot read back.
        OtherProgramsFile{"a_stamp_libical_cannot_write",
                          otherProgramsCalendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:2004050Z\r\nEND:VEVENT\r\n")}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadFile
{
    const char *name;
    QByteArray bytes;
    QString says; // the sentence about the file, where a row names it
};

void PrintTo(const BadFile &c, std::ostream *os) { *os << c.name; }

BadFile bad(const char *name, const QByteArray &bytes, const QString &says = {})
{
    return {name, bytes, says};
}

// A calendar with one event whose DESCRIPTION (line 6 of the file) is a content line of
// length octets, folded into lines of 74 octets or not at all.
QByteArray descriptionOf(qsizetype length, bool folded)
{
    const QByteArray line = "DESCRIPTION:" + QByteArray(length - 12, 'x');
    QByteArray written;
    for (qsizetype at = 0; at < line.size(); at += folded ? 74 : line.size()) {
        if (at > 0)
            written += "\r\n ";
        written += line.mid(at, folded ? 74 : line.size());
    }
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n" + written
           + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class UnreadableStoreTable : public CalendarStoreTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(UnreadableStoreTable, IsRefusedAndNeverOverwritten)
{
    const QByteArray bytes = GetParam().bytes;
    home.write(storePath(), bytes);

    QString why;
    EXPECT_FALSE(store().isUsable(&why));
    EXPECT_TRUE(why.startsWith(u"It "_qs) || why.startsWith(u"Its "_qs) || why.startsWith(u"Part of it"_qs))
        << why.toStdString();
    if (!GetParam().says.isEmpty()) {
        EXPECT_EQ(why, GetParam().says);
    }

    const CalendarStoreResult result = exportTitles(March7, {u"Fables #60"_qs});
    EXPECT_EQ(result.status, CalendarStoreResult::Unusable);
    EXPECT_EQ(result.detail, why);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(home.read(storePath()), bytes);
    EXPECT_EQ(QDir(home.paths().dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"Varnolt Calendar.ics"_qs}); // no temporary left behind
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreTable,
    ::testing::Values(
        bad("plain_text", "Pull list for March 7:\nFables #60\n"),
        bad("truncated", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Hal"),
        bad("two_calendars", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"),
        bad("bad_value", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                         "DTSTART:someday\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
        // libical would drop a property it does not know when writing the file back.
        bad("unknown_property", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                                "LOCATION-TYPE:office\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
        bad("blocks_out_of_order", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                                   "END:VTODO\r\nEND:VCALENDAR\r\n"),
        bad("a_card_not_a_calendar", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n"),
        bad("binary", QByteArrayLiteral("BEGIN:VCALENDAR\r\n\0\x01\x02" "END:VCALENDAR\r\n")),
        // libical's reading of a line takes the square of its length: refused before it.
        bad("a_line_too_long", descriptionOf(CalendarLayout::MaxLineBytes + 1, false),
            u"Its line 6 is longer than 256 KB, too long for this program\u2019s calendar."_qs),
        bad("a_folded_line_too_long", descriptionOf(CalendarLayout::MaxLineBytes + 1, true),
            u"Its line 6 is longer than 256 KB, too long for this program\u2019s calendar."_qs),
        bad("a_line_of_ten_megabytes", descriptionOf(10 * 1024 * 1024, false),
            u"Its line 6 is longer than 256 KB, too long for this program\u2019s calendar."_qs)),
    [](const auto &info) { return std::string(info.param.name); });

// Another program's event holding X- blocks nested 300,000 deep, 6 MB: libical would read
// (and free) them by recursion and overflow the stack. The file is refused before libical
// reads any of it, and kept.
TEST_F(CalendarStoreTest, AFileNestedHundredsOfThousandsDeepIsRefusedBeforeLibicalReadsIt)
{
    constexpr int Depth = 300000;
    QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n";
    bytes.reserve(bytes.size() + Depth * 20 + 40);
    for (int i = 0; i < Depth; ++i)
        bytes += "BEGIN:X-A\r\n";
    for (int i = 0; i < Depth; ++i)
        bytes += "END:X-A\r\n";
    bytes += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    home.write(storePath(), bytes);

    LibicalParses::record();
    QString why;
    EXPECT_FALSE(store().isUsable(&why));
    const CalendarStoreResult result = exportTitles(March7, {u"Fables #60"_qs});
    LibicalParses::stop();
    // The event's first block is line 6, at the third level.
    EXPECT_EQ(why, u"Its line 24 opens a block nested more than 20 deep, too deep for this program\u2019s "
                   u"calendar."_qs);
    EXPECT_EQ(result.status, CalendarStoreResult::Unusable);
    EXPECT_EQ(result.detail, why);
    EXPECT_TRUE(LibicalParses::texts().isEmpty());
    EXPECT_EQ(home.read(storePath()), bytes);
}

// Another program's event of exactly size octets (at least 100), its lines (X-A:xxx) of about
// lineBytes octets each.
QByteArray eventOfSize(qsizetype size, int number, qsizetype lineBytes)
{
    const QByteArray begin = "BEGIN:VEVENT\r\nUID:" + QByteArray::number(number) + "@example.org\r\n";
    const QByteArray end = "END:VEVENT\r\n";
    constexpr qsizetype Shortest = 7; // "X-A:x" and its line end
    QByteArray event = begin;
    event.reserve(size);
    for (qsizetype left = size - begin.size() - end.size(); left > 0;) {
        qsizetype length = std::max(Shortest, std::min(lineBytes, left));
        if (left - length < Shortest)
            length = left; // the last line takes what is left
        event += "X-A:" + QByteArray(length - 6, 'x') + "\r\n";
        left -= length;
    }
    return event + end;
}

// What libical would read of a file in one export is measured before it reads any of it: a
// part (a block, or the calendar's own lines) over 512 KB, or other programs' parts over 8 MB
// together, refuse the file. Both were read before, in a time and memory that grew with them
// (a 32 MB block of short lines: 47 seconds and 1.8 GB).
TEST_F(CalendarStoreTest, OtherProgramsPartsAreMeasuredBeforeLibicalReadsThem)
{
    constexpr qsizetype Part = CalendarTextReplace::MaxPartBytes;
    const QByteArray header = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    const qsizetype ownLines = header.size() - 17; // without the BEGIN line
    const auto calendar = [&](const QByteArray &blocks) { return header + blocks + end; };
    // More of the calendar's own lines, size octets of them.
    const auto ownLinesOf = [](qsizetype size) {
        QByteArray lines;
        for (; size >= 2000; size -= 1000)
            lines += "X-NOTE:" + QByteArray(991, 'n') + "\r\n";
        return lines + "X-NOTE:" + QByteArray(size - 9, 'n') + "\r\n";
    };
    // Other programs' parts coming to exactly what libical is given: blocks as large as read,
    // the last less the calendar's own lines.
    constexpr int Parts = CalendarTextReplace::MaxLibicalBytes / Part;
    QByteArray budget;
    for (int n = 1; n <= Parts; ++n)
        budget += eventOfSize(n < Parts ? Part : Part - ownLines, n, 1000);

    struct Case
    {
        const char *name;
        QByteArray file;
        QString says; // empty: exported
    };
    const QList<Case> cases = {
        {"a block of short lines as large as read", calendar(eventOfSize(Part, 1, 8)), {}},
        {"a block of short lines an octet larger", calendar(eventOfSize(Part + 1, 1, 8)),
         u"Its block at line 4 is larger than 512 KB, too large for this program\u2019s calendar."_qs},
        {"the calendar's own lines larger", calendar(eventOfSize(1000, 1, 100) + ownLinesOf(Part + 1 - ownLines)),
         u"Its own lines, outside its blocks, come to more than 512 KB, too much for this program\u2019s "
         u"calendar."_qs},
        {"other programs' parts as large as read", calendar(budget), {}},
        {"other programs' parts a block larger", calendar(budget + eventOfSize(100, Parts + 1, 100)),
         u"It holds more than 8 MB written by other programs, too much for this program\u2019s calendar."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        home.write(storePath(), c.file);
        LibicalParses::record();
        const CalendarStoreResult result = exportTitles(March7, {u"Fables #60"_qs});
        LibicalParses::stop();
        if (c.says.isEmpty()) {
            EXPECT_TRUE(result.ok()) << result.detail.toStdString();
            EXPECT_EQ(result.added, 1);
            continue;
        }
        EXPECT_EQ(result.status, CalendarStoreResult::Unusable);
        EXPECT_EQ(result.detail.toStdString(), c.says.toStdString());
        EXPECT_EQ(LibicalParses::texts().size(), 0);
        EXPECT_TRUE(home.read(storePath()) == c.file) << "the file was changed";
    }
}

// A stop (the program quits) asked for before the export reads the file: nothing is read or
// written.
TEST_F(CalendarStoreTest, AStoppedExportReadsAndWritesNothing)
{
    const QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + eventOfSize(500, 1, 100)
                             + "END:VCALENDAR\r\n";
    home.write(storePath(), bytes);
    std::stop_source quit;
    quit.request_stop();
    LibicalParses::record();
    const CalendarStoreResult result =
        store().replaceEntries(March7, CalendarExport::entries(March7, {u"Fables #60"_qs}), quit.get_token());
    LibicalParses::stop();
    EXPECT_EQ(result.status, CalendarStoreResult::Stopped);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(LibicalParses::texts().size(), 0);
    EXPECT_TRUE(home.read(storePath()) == bytes) << "the file was changed";
}

TEST_F(CalendarStoreTest, ALineAsLongAsIsReadIsExported)
{
    const QByteArray bytes = descriptionOf(CalendarLayout::MaxLineBytes, true);
    home.write(storePath(), bytes);
    QString why;
    EXPECT_TRUE(store().isUsable(&why)) << why.toStdString();
    ASSERT_TRUE(exportTitles(March7, {u"Fables #60"_qs}).ok());
    EXPECT_TRUE(home.read(storePath()).startsWith(bytes.chopped(15))); // all but END:VCALENDAR
}

TEST_F(CalendarStoreTest, TitlesLoseControlCharactersAndABlankTitleGivesNoEntry)
{
    // Each would make a file that the next export refuses: an empty SUMMARY has no value, and
    // a raw control character is no text.
    const CalendarStoreResult result =
        exportTitles(March7, {u"Fa\u0001bles\u007F #60"_qs, u"\u0002\u0003"_qs, u"Hell\u001Bboy #1"_qs});
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(summaries(read().events), (QStringList{u"Fables #60"_qs, u"Hellboy #1"_qs}));
    QString why;
    EXPECT_TRUE(store().isUsable(&why)) << why.toStdString();
    EXPECT_TRUE(exportTitles(March7, {u"Sandman #3"_qs}).ok());
}

TEST_F(CalendarStoreTest, AnEmptyFileOrOneWithABomIsACalendar)
{
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("\r\n"),
          QByteArray("\xEF\xBB\xBF" "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nEND:VCALENDAR\r\n")}) {
        home.write(storePath(), bytes);
        EXPECT_TRUE(store().isUsable());
        ASSERT_TRUE(exportTitles(March7, {u"Fables #60"_qs}).ok());
        EXPECT_EQ(summaries(read().events), QStringList{u"Fables #60"_qs});
    }
}

TEST_F(CalendarStoreTest, AMissingFolderOrAFolderInPlaceOfTheFileIsUnusable)
{
    const CalendarStore nowhere(home.root() + u"/no such folder/Varnolt Calendar.ics"_qs);
    QString why;
    EXPECT_FALSE(nowhere.isUsable(&why));
    EXPECT_TRUE(why.contains(u"does not exist"_qs)) << why.toStdString();
    EXPECT_EQ(nowhere.replaceEntries(March7, {}).status, CalendarStoreResult::Unusable);
    EXPECT_FALSE(QDir(home.root() + u"/no such folder"_qs).exists());

    ASSERT_TRUE(QDir().mkpath(storePath()));
    EXPECT_FALSE(store().isUsable(&why));
    EXPECT_EQ(exportTitles(March7, {u"Fables #60"_qs}).status, CalendarStoreResult::Unusable);
    EXPECT_TRUE(QFileInfo(storePath()).isDir());
}

TEST_F(CalendarStoreTest, AFailedWriteIsReportedAndLeavesTheFile)
{
    ASSERT_TRUE(exportTitles(March7, {u"Fables #60"_qs}).ok());
    const QByteArray before = home.read(storePath());

    for (const Faults::Call step : {Faults::Call::Write, Faults::Call::Sync, Faults::Call::Rename}) {
        SCOPED_TRACE(Faults::name(step));
        Faults::failAt(step, 1, ENOSPC);
        const CalendarStoreResult result = exportTitles(March7, {u"Hellboy #1"_qs});
        EXPECT_TRUE(Faults::hit());
        Faults::disarm();
        EXPECT_EQ(result.status, CalendarStoreResult::WriteFailed);
        EXPECT_TRUE(result.detail.contains(u"Varnolt Calendar.ics"_qs)) << result.detail.toStdString();
        EXPECT_EQ(result.added, 0);
        EXPECT_EQ(result.removed, 0);
        EXPECT_EQ(home.read(storePath()), before);
        EXPECT_EQ(QDir(home.paths().dataFolder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"Varnolt Calendar.ics"_qs});
    }
}

} // namespace
