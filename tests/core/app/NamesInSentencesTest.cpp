/*
 * Checks that messages naming a file, path, setting or listed item set the name apart with
 * bidirectional isolates. Each SentenceCase builds one message whose name contains a right-to-left
 * override, usually the Turning file in a temporary home. The test removes the isolated parts with
 * outsideIsolates and compares what is left with the expected leading words. It then requires that
 * no format character remains among them, so a stray override or mark outside an isolate fails.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarTexts.h"
#include "core/favorites/KeywordFile.h"
#include "core/mail/EmailSendPlan.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfReader.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/prefs/PrefsReadResult.h"
#include "core/releases/ShippingList.h"
#include "core/updates/VersionCheck.h"

#include "support/BidiIsolates.h"
#include "support/TempHome.h"

#include <QDir>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

// "x" U+202E "gnp.txt" shows as "xtxt.png", and without an isolate turns the rest of its line
// around.
const QString Turning = QStringLiteral("x\u202Egnp.txt");

// One parametrized row: the name used for the test, a function that produces the message, and the
// text expected outside the isolates.
struct SentenceCase
{
    const char *name;
    // The sentence that names Turning (or a file so named in the home).
    std::function<QString(const TempHome &home)> sentence;
    // The quotation marks in these strings stand next to each other because the isolated name
    // between them is removed.
    QString words; // what stands outside its isolates, at its start
};

// Makes gtest print a failing row by its name instead of by its bytes.
void PrintTo(const SentenceCase &row, std::ostream *os)
{
    *os << row.name;
}

class NameInASentence : public ::testing::TestWithParam<SentenceCase>
{
};

// Every sentence of the program that names a file, a path, a setting or what a list holds sets
// the name apart: its words stand outside the name's isolate, and no direction mark of the name
// is left among them.
TEST_P(NameInASentence, LeavesTheSentencesWordsAsTheyAre)
{
    TempHome home;
    const QString sentence = GetParam().sentence(home);
    const QString outside = test::outsideIsolates(sentence);
    // Only the start is compared, because some messages append a system error text after a colon.
    EXPECT_EQ(outside.left(GetParam().words.size()).toStdString(), GetParam().words.toStdString());
    // Directional overrides, marks and isolate characters all fall in the Other_Format category,
    // so any of them left outside an isolate fails here.
    for (const QChar c : outside)
        EXPECT_FALSE(c.category() == QChar::Other_Format) << "U+" << QString::number(c.unicode(), 16).toStdString()
                                                         << " among the words of: " << outside.toStdString();
}

QString named(const TempHome &home)
{
    return home.root() + u'/' + Turning;
}

// Returns the error text that RegularFile::read sets for the path; the bytes read are discarded.
QString readError(const QString &path)
{
    QString error;
    QByteArray bytes;
    RegularFile::read(path, 100, &bytes, &error);
    return error;
}

INSTANTIATE_TEST_SUITE_P(
    , NameInASentence,
    ::testing::Values(
        SentenceCase{"AFileThatDoesNotExist",
                     [](const TempHome &home) { return readError(named(home)); },
                     QStringLiteral("The file \u201C\u201D does not exist.")},
        SentenceCase{"AFolderToRead",
                     [](const TempHome &home) {
                         // A folder under the turning name, so the read finds something that is
                         // not a regular file.
                         QDir().mkpath(named(home));
                         return readError(named(home));
                     },
                     QStringLiteral("The file \u201C\u201D is not a regular file.")},
        SentenceCase{"AFolderToWrite",
                     [](const TempHome &home) {
                         // The turning name becomes a folder with a child, so the atomic write
                         // cannot put a file there.
                         QDir().mkpath(named(home) + QStringLiteral("/inside"));
                         QString error;
                         AtomicFile::writeBytes(named(home), "x", &error);
                         return error;
                     },
                     QStringLiteral("The file \u201C\u201D could not be written: ")},
        SentenceCase{"NoRtfDocument",
                     [](const TempHome &home) {
                         // Plain text without an RTF header, so the reader rejects it.
                         home.write(named(home), "plain text");
                         RtfEditField field;
                         RtfReader reader;
                         reader.readFile(named(home), field);
                         return reader.errorString();
                     },
                     QStringLiteral("The file \u201C\u201D is not an RTF document.")},
        SentenceCase{"AKeywordFileNotFound",
                     [](const TempHome &home) {
                         QString error;
                         QByteArray bytes;
                         KeywordFile::readBytes(named(home), &bytes, &error);
                         return error;
                     },
                     QStringLiteral("The file \u201C\u201D could not be found.")},
        SentenceCase{"NoWeeklyList",
                     [](const TempHome &home) {
                         // Readable text that holds no release list, so the shipping-list reader
                         // reports an error that names the file.
                         home.write(named(home), "Dear reader,\nnothing here.\n");
                         Session session(home.paths());
                         QString error;
                         Globals::ReadShippingList(session, named(home), PriceRule::FirstCharacter,
                                                   SortHeadingStep::Early, &error);
                         return error;
                     },
                     QStringLiteral("The file \u201C\u201D is not a weekly release list: ")},
        SentenceCase{"NoArchivedWeek",
                     [](const TempHome &home) {
                         Session session(home.paths());
                         QString error;
                         // A row's name that would lead out of the archive's folder.
                         Globals::LoadArchivedData(session, QStringLiteral("x\u202E/gnp"), &error);
                         return error;
                     },
                     QStringLiteral("\"\" is not the name of an archived week.")},
        SentenceCase{"TheKeptCopyOfThePreferences",
                     [](const TempHome &home) {
                         PrefsReadResult result;
                         result.source = PrefsReadResult::Source::UnreadableFile;
                         result.keptCopy = named(home);
                         // The message about falling back to defaults names the kept copy's path.
                         return result.message();
                     },
                     QStringLiteral("Varnolt is using its default settings. A copy of the old file was kept as "
                                    "\u201C\u201D.")},
        SentenceCase{"AWeeksDateLine",
                     [](const TempHome &) {
                         CalendarPlan plan;
                         plan.problem = CalendarPlan::UnreadableDate;
                         // Here the date line itself carries the right-to-left override, in place
                         // of a file name.
                         return plan.message(QStringLiteral("Shipping This Week: \u202E5002 ,2 hcraM"));
                     },
                     QStringLiteral("I can't read a release date from the week's date line \u201C\u201D.")},
        SentenceCase{"TheCalendarFile",
                     [](const TempHome &home) { return CalendarTexts::unusableMessage(named(home), {}); },
                     QStringLiteral("In order for me to add your selections, I must be able to read and write "
                                    "your calendar file \u201C\u201D. Click the \u201COpen Folder\u201D button "
                                    "below to see the folder that holds it.")},
        SentenceCase{"TheMailServerSetting",
                     [](const TempHome &) { return EmailSendPlan::serverProblemHeading(Turning); },
                     QStringLiteral("The SMTP server \u201C\u201D in the Preferences is not a server name.")},
        SentenceCase{"APublishedVersion",
                     [](const TempHome &) {
                         // The version text begins with a right-to-left letter, and the expected
                         // words show the gap, two blanks, where its isolate stood.
                         return VersionCheck::newVersionMessage(QStringLiteral("\u05D1 2.0"));
                     },
                     QStringLiteral("Varnolt version  is ready for download!")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
