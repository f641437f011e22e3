#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarPartReader.h"

#include "support/calendar/CalendarDocument.h"

#include <QTimeZone>

#include <vector>

#include <gtest/gtest.h>

using namespace varnolt;
using varnolt::test::CalendarDocument;

// The program writes and recognises its own entries without libical, so what it writes must be
// octet for octet what libical writes for the same entry (the file then reads as it did), and
// what it recognises must be exactly that and nothing else.

namespace {

const QDate March7(2007, 3, 7);
const QDateTime Stamp(QDate(2007, 3, 1), QTime(23, 59, 59), Qt::UTC);
const QString Uid = u"20070307-0123456789abcdef0123-1@varnolt"_qs;

struct WrittenCase
{
    std::string name;
    QString title;
    QString uid = Uid;
    QDate date = March7;
    QDateTime stamp = Stamp;
};

void PrintTo(const WrittenCase &c, std::ostream *os) { *os << c.name; }

// "SUMMARY:" and the title make a line of `octets` octets without its CRLF.
QString titleOfLine(int octets, QChar fill = u'x', const QString &end = {})
{
    return QString(octets - 8 - end.size(), fill) + end;
}

std::vector<WrittenCase> writtenCases()
{
    std::vector<WrittenCase> cases = {
        {"plain", u"Fables #60"_qs},
        {"escapes", u"Batman, Robin; and \\ the Joker: \"Chapter 1\""_qs},
        {"a_backslash_before_an_n", u"Back\\Slash \\n Not A Newline #1"_qs},
        {"non_ascii", u"P\u00E9pito \u00DCber Caf\u00E9 \u2014 \u03A9mega \u20AC5 \u9244\u8155 \U0001F680"_qs},
        {"control_characters_and_blanks_cleaned", u"  Fa\u0001bles\u007F #60 \u00A0"_qs},
        {"a_byte_order_mark_first", u"\uFEFFFables #60 \u2603"_qs},
        {"nothing_left_of_the_title", u"\u0002 \u0003"_qs},
        {"a_long_title_folded_after_blanks",
         u"The Amazing Adventures of the Extraordinarily Long-Titled Hero: Volume One Hundred "
         u"and Twelve (Variant Cover Edition) #1"_qs},
        {"a_long_title_with_escapes_at_the_fold", QString(60, u'c') + u";,;,\\\\"_qs + QString(90, u'd')},
        // libical counts the CRLF: a line of 73 or 74 octets folds, one of 72 does not.
        {"a_line_of_72_octets", titleOfLine(72)},
        {"a_line_of_73_octets", titleOfLine(73)},
        {"a_line_of_74_octets", titleOfLine(74)},
        {"a_line_of_75_octets", titleOfLine(75)},
        // After its fold at "SUMMARY:", 73 octets and the CRLF: libical folds between CR and LF.
        {"a_continuation_of_73_octets", titleOfLine(81)},
        // A break at the line's 74th octet leaves the CRLF alone on a line after a blank.
        {"a_line_of_74_octets_ending_in_a_colon", titleOfLine(74, u'x', u"Vol. 2:"_qs)},
        {"a_uid_with_escapes_and_control_characters", u"Fables #60"_qs, u"a,b;c\\d\ne\rf\bg\fh\ti"_qs},
        {"a_uid_that_folds", u"Fables #60"_qs, QString(90, u'u') + u"@varnolt"_qs},
        {"an_end_in_the_next_year", u"Fables #60"_qs, Uid, QDate(2007, 12, 31)},
        {"a_leap_day", u"Fables #60"_qs, Uid, QDate(2008, 2, 29)},
        {"a_stamp_in_another_zone", u"Fables #60"_qs, Uid, March7,
         QDateTime(QDate(2007, 3, 1), QTime(20, 30, 1), QTimeZone(-5 * 3600))},
    };
    // Long titles whose folds fall inside two-, three- and four-octet characters, at each
    // offset within them.
    for (int shift = 0; shift < 4; ++shift) {
        const QString prefix(shift, u'a');
        const std::string at = "_shifted_" + std::to_string(shift);
        cases.push_back({"two_octet_characters" + at, prefix + QString(100, u'\u00E9')});
        cases.push_back({"three_octet_characters" + at, prefix + QString(70, u'\u2603')});
        cases.push_back({"four_octet_characters" + at, prefix + u"\U0001F600"_qs.repeated(40)});
        cases.push_back({"three_octet_characters_after_a_blank" + at, u"Caf\u00E9 "_qs + prefix + QString(40, u'\u4E2D')});
    }
    return cases;
}

class WrittenEntryTable : public ::testing::TestWithParam<WrittenCase>
{
};

TEST_P(WrittenEntryTable, IsWhatLibicalWritesAndIsRecognised)
{
    const WrittenCase &c = GetParam();
    const CalendarEntry entry{c.date, c.title, c.uid};
    const QByteArray written = CalendarEntryText::write(entry, c.stamp);
    // As text, so that a failure shows the lines that differ.
    EXPECT_EQ(written.toStdString(), CalendarDocument::entryText(entry, c.stamp).toStdString());
    if (CalendarEntryText::cleanTitle(c.title).isEmpty()) {
        EXPECT_TRUE(written.isEmpty());
        return;
    }

    QDate date;
    EXPECT_TRUE(CalendarEntryText::read(written, &date));
    EXPECT_EQ(date, c.date);
    bool onDate = false;
    QString why;
    EXPECT_TRUE(CalendarPartReader::readComponent(written, c.date, &onDate, &why)) << why.toStdString();
    EXPECT_TRUE(onDate);
}

INSTANTIATE_TEST_SUITE_P(Entries, WrittenEntryTable, ::testing::ValuesIn(writtenCases()),
                         [](const auto &info) { return info.param.name; });

QByteArray written(const QString &title)
{
    return CalendarEntryText::write({March7, title, Uid}, Stamp);
}

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

struct OtherFormCase
{
    const char *name;
    QByteArray text;
};

void PrintTo(const OtherFormCase &c, std::ostream *os) { *os << c.name; }

class OtherFormTable : public ::testing::TestWithParam<OtherFormCase>
{
};

// Each row is an entry that read() takes, changed in one way: the program's entries in forms
// it does not write are left to libical.
TEST_P(OtherFormTable, IsNotRecognised)
{
    QDate date;
    EXPECT_FALSE(CalendarEntryText::read(GetParam().text, &date));
    EXPECT_FALSE(date.isValid());
}

const QByteArray Fables = written(u"Fables #60"_qs);
const QByteArray Long = written(titleOfLine(73));

INSTANTIATE_TEST_SUITE_P(
    Entries, OtherFormTable,
    ::testing::Values(
        OtherFormCase{"folded_elsewhere", replaced(Fables, "SUMMARY:Fables", "SUMMARY:\r\n Fables")},
        OtherFormCase{"a_line_libical_folds_left_whole", replaced(Long, "SUMMARY:\r\n ", "SUMMARY:")},
        OtherFormCase{"line_feeds", QByteArray(Fables).replace("\r\n", "\n")},
        OtherFormCase{"an_escape_libical_does_not_write", replaced(Fables, "Fables #60", "Fables\\: #60")},
        OtherFormCase{"a_backslash_at_the_end", replaced(Fables, "Fables #60", "Fables #60\\")},
        OtherFormCase{"a_blank_after_the_title", replaced(Fables, "Fables #60", "Fables #60 ")},
        OtherFormCase{"a_no_break_space_before_the_title", replaced(Fables, "Fables #60", "\xC2\xA0" "Fables #60")},
        OtherFormCase{"a_control_character_in_the_title", replaced(Fables, "Fables #60", "Fables\x01 #60")},
        OtherFormCase{"a_title_not_in_utf8", replaced(Fables, "Fables", "F\xE9" "bles")},
        OtherFormCase{"a_stamp_that_is_no_time", replaced(Fables, "T235959Z", "T245959Z")},
        OtherFormCase{"a_local_stamp", replaced(Fables, "T235959Z", "T235959")},
        OtherFormCase{"an_end_that_is_not_the_next_day", replaced(Fables, "DTEND;VALUE=DATE:20070308", "DTEND;VALUE=DATE:20070309")},
        OtherFormCase{"a_day_that_does_not_exist",
                      replaced(replaced(Fables, ":20070307", ":20070230"), ":20070308", ":20070231")},
        OtherFormCase{"a_timed_start", replaced(Fables, "DTSTART;VALUE=DATE:20070307", "DTSTART:20070307T100000")},
        OtherFormCase{"another_property", replaced(Fables, "TRANSP:", "LOCATION:Shop\r\nTRANSP:")},
        OtherFormCase{"lower_case_names", replaced(Fables, "SUMMARY:", "summary:")},
        OtherFormCase{"without_the_marker", replaced(Fables, "X-VARNOLT-PULL-LIST:TRUE\r\n", "")},
        OtherFormCase{"an_empty_title", replaced(Fables, "SUMMARY:Fables #60", "SUMMARY:")},
        OtherFormCase{"two_entries", Fables + Fables},
        OtherFormCase{"cut_short", Fables.chopped(2)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarEntryText, TheEntriesChangedAboveAreRecognisedAsWritten)
{
    QDate date;
    EXPECT_TRUE(CalendarEntryText::read(Fables, &date));
    EXPECT_TRUE(CalendarEntryText::read(Long, &date));
    EXPECT_TRUE(Long.contains("SUMMARY:\r\n ")); // folded, as libical folds a line of 73 octets
}

} // namespace
