#include "core/calendar/CalendarPartReader.h"

#include "support/calendar/CalendarDocument.h"

#include <gtest/gtest.h>

using namespace varnolt;
using varnolt::test::CalendarDocument;

namespace {

const QDate March7(2007, 3, 7);

// One component of a file, read alone: which are the program's entries of March 7 (what an
// export of that date removes), and which cannot be read.
struct ComponentCase
{
    const char *name;
    QByteArray text;
    bool entryOfTheDate;
    bool readable = true;
};

void PrintTo(const ComponentCase &c, std::ostream *os) { *os << c.name; }

class ComponentTable : public ::testing::TestWithParam<ComponentCase>
{
};

TEST_P(ComponentTable, IsReadAloneAsInTheFile)
{
    const ComponentCase &c = GetParam();
    for (const char *newline : {"\r\n", "\n"}) {
        SCOPED_TRACE(newline[0] == '\r' ? "CRLF" : "LF");
        bool entry = !c.entryOfTheDate;
        QString why;
        const bool read = CalendarPartReader::readComponent(QByteArray(c.text).replace("\r\n", newline),
                                                          March7, &entry, &why);
        EXPECT_EQ(read, c.readable) << why.toStdString();
        if (c.readable)
            EXPECT_EQ(entry, c.entryOfTheDate);
        else
            EXPECT_TRUE(why.startsWith(u"Part of it cannot be read"_qs)) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Components, ComponentTable,
    ::testing::Values(
        ComponentCase{"ours", "BEGIN:VEVENT\r\nUID:a-1@varnolt\r\nDTSTAMP:20070301T120000Z\r\n"
                              "DTSTART;VALUE=DATE:20070307\r\nDTEND;VALUE=DATE:20070308\r\n"
                              "SUMMARY:Fables #60\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                      true},
        ComponentCase{"ours_timed_with_an_alarm",
                      "BEGIN:VEVENT\r\nUID:a-3@varnolt\r\nDTSTART:20070307T100000\r\nSUMMARY:Sandman #3\r\n"
                      "X-VARNOLT-PULL-LIST:TRUE\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\n"
                      "DESCRIPTION:Shop\r\nEND:VALARM\r\nEND:VEVENT\r\n",
                      true},
        ComponentCase{"ours_of_another_date", "BEGIN:VEVENT\r\nUID:b-1@varnolt\r\nDTSTART;VALUE=DATE:20070314\r\n"
                                              "SUMMARY:Astro City #2\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n",
                      false},
        ComponentCase{"another_programs_event_of_the_date",
                      "BEGIN:VEVENT\r\nUID:dentist@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                      "SUMMARY:Dentist\r\nEND:VEVENT\r\n",
                      false},
        ComponentCase{"a_marked_todo", "BEGIN:VTODO\r\nUID:todo@example.org\r\nDTSTART;VALUE=DATE:20070307\r\n"
                                       "SUMMARY:Ask\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VTODO\r\n",
                      false},
        ComponentCase{"a_block_libical_leaves_out", "BEGIN:X-OTHER-APP\r\nX-SETTING:1\r\nEND:X-OTHER-APP\r\n", false},
        ComponentCase{"a_value_that_does_not_read",
                      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:someday\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n", false,
                      false},
        ComponentCase{"two_components", "BEGIN:VJOURNAL\r\nUID:j\r\nEND:VJOURNAL\r\nBEGIN:VJOURNAL\r\nUID:k\r\n"
                                        "END:VJOURNAL\r\n",
                      false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarDocumentEntries, AreWrittenAsAddedWithCleanTitles)
{
    const CalendarEntries entries = {{March7, u"  Fa\u0001bles\u007F #60 "_qs, u"a-1@varnolt"_qs},
                                     {March7, u"\u0002 \u0003"_qs, u"a-2@varnolt"_qs},
                                     {March7, u"Hell\u001Bboy, Robin; \\ #1"_qs, u"a-3@varnolt"_qs}};
    const QDateTime stamp(March7, QTime(9, 0), Qt::UTC);
    QByteArrayList texts;
    for (const CalendarEntry &entry : entries)
        texts.append(CalendarDocument::entryText(entry, stamp));
    EXPECT_EQ(texts.at(0).toStdString(),
              "BEGIN:VEVENT\r\nUID:a-1@varnolt\r\nDTSTAMP:20070307T090000Z\r\nDTSTART;VALUE=DATE:20070307\r\n"
              "DTEND;VALUE=DATE:20070308\r\nSUMMARY:Fables #60\r\nTRANSP:TRANSPARENT\r\n"
              "X-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n");
    EXPECT_TRUE(texts.at(1).isEmpty()); // nothing left of the title
    EXPECT_TRUE(texts.at(2).contains("\r\nSUMMARY:Hellboy\\, Robin\\; \\\\ #1\r\n")) << texts.at(2).toStdString();

    // What is written is what a document holds after the same adds, and reads back so.
    CalendarDocument document;
    EXPECT_EQ(document.addEntries(entries, stamp), 2);
    EXPECT_TRUE(document.toBytes().contains(texts.at(0) + texts.at(2)));
    for (const QByteArray &text : {texts.at(0), texts.at(2)}) {
        bool onDate = false;
        EXPECT_TRUE(CalendarPartReader::readComponent(text, March7, &onDate));
        EXPECT_TRUE(onDate);
    }
}

} // namespace
