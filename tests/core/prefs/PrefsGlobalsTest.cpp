/*
 * Exercises reading and writing the preferences record through Globals::PrefsRead, PrefsWrite and
 * PrefsWriteAtQuit in a temporary home. Each test places, corrupts or replaces files at the
 * current and old preferences paths, then calls PrefsRead. The read fills session.prefs and
 * returns a PrefsReadResult, and the tests check its source, the old-preferences alert, the kept
 * copy and the text shown to the user. The write tests decode the file with PrefsFile::decode.
 * Where an external reader is available, they also check the file with PrefsTool. A second Session
 * built on the same paths stands in for the next start of the program.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsStore.h"

#include "support/OddFiles.h"
#include "support/QtPrinters.h"
#include "support/SystemView.h"
#include "support/TempHome.h"
#include "PrefsTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace varnolt;
using test::TempHome;

namespace {

struct PrefsHome
{
    TempHome home;
    // Built from home.paths(), so it relies on home being declared first and therefore constructed
    // first.
    Session session{home.paths()};

    // The folders are made up front, so the read and write tests find the preferences folder in
    // place unless a test removes or blocks it.
    PrefsHome() { session.paths.createFolders(); }
    QString current() const { return session.paths.prefsFile(); }
    QString old() const { return session.paths.oldPrefsFile(); }
    // Yields whatever PrefsFile::decode gives for the file's bytes. A comparison with a
    // QStringList therefore fails, rather than crashes, when the bytes do not decode.
    std::optional<QStringList> fileFields() const
    {
        return PrefsFile::decode(home.read(current()));
    }
};

// The record the first quit writes after a start without a file, main window not resized.
TEST(PrefsRead, FirstStartDefaultsAreWrittenAtTheFirstQuit)
{
    PrefsHome h;
    // No file exists, so the read takes the window fields from this geometry: wWide becomes 688
    // and wLeft becomes 296.
    h.session.main.geometry = QRect(296, 55, 688, 564);
    // With neither the current nor the old file present, the source is Defaults and there is
    // nothing to tell the user.
    const PrefsReadResult result = Globals::PrefsRead(h.session);
    EXPECT_EQ(result.source, PrefsReadResult::Source::Defaults);
    EXPECT_FALSE(result.showOldPrefsAlert);
    EXPECT_TRUE(result.heading().isEmpty());
    EXPECT_TRUE(result.message().isEmpty());

    const QString name = PrefsStore::DefaultUserName();
    EXPECT_FALSE(name.isEmpty()) << "the account has a login name at least";
    EXPECT_EQ(h.session.prefs.UserName, name);
    EXPECT_EQ(h.session.prefs.wWide, "688");
    EXPECT_EQ(h.session.prefs.wLeft, "296");

    ASSERT_TRUE(Globals::PrefsWriteAtQuit(h.session));
    // Thirty fields in record order. Indexes 7 to 10 hold the geometry as width, height, top and
    // left: 688, 564, 55 and 296 from the QRect above.
    const QStringList expected{name,   "0",    "false", "true", "true",
                               "false", "false", "688",  "564",  "55",   "296",
                               "",      "",      "",     "",     "true", "true",
                               "",      "",      "false", "true", "false", "true",
                               "true",  "",      "",     "false", "",    "",
                               ""};
    EXPECT_EQ(h.fileFields(), expected);

    // Only the permission bits are compared: mode & 0777 must be exactly 0600.
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(h.current()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u)
        << "only the owner may read a file that holds the SMTP password";

    const test::PrefsTool tool;
    // With no suitable python3, the cross-check is skipped without failing the test.
    if (tool.available()) {
        EXPECT_EQ(tool.decode(h.current()), expected) << "the independent reader agrees";
    }
}

TEST(PrefsRead, OldPreferencesAlertOnlyWhenOnlyTheOldFileExists)
{
    struct Case
    {
        const char *name;
        bool current;
        bool old;
        bool alert;
    };
    // Of the four combinations, only an old file without a current file raises the alert.
    const Case cases[] = {
        {"neither", false, false, false},
        {"both", true, true, false},
        {"only the current", true, false, false},
        {"only the old", false, true, true},
    };
    const QByteArray good = test::readDataFile(QStringLiteral("prefs/full-pkcs5.prefs"));
    for (const Case &c : cases) {
        PrefsHome h;
        if (c.current)
            h.home.write(h.current(), good);
        // The old file's content is arbitrary, because the read only looks at whether that file
        // exists.
        if (c.old)
            h.home.write(h.old(), "old settings, never read");
        const PrefsReadResult result = Globals::PrefsRead(h.session);
        EXPECT_EQ(result.showOldPrefsAlert, c.alert) << c.name;
        // Whenever the current file exists, it is the source, whether or not the old file is there
        // too.
        EXPECT_EQ(result.source, c.current ? PrefsReadResult::Source::File
                                           : PrefsReadResult::Source::Defaults)
            << c.name;
        if (c.current) {
            EXPECT_EQ(h.session.prefs.UserName, QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m"))
                << c.name;
        } else {
            // Without a current file, a default value shows, here "true" for FileUpdateCheckValue.
            EXPECT_EQ(h.session.prefs.FileUpdateCheckValue, "true") << c.name << ": defaults";
        }
    }
}

TEST(PrefsRead, AfterTheAlertTheQuitWritesTheCurrentFileAndTheNextStartIsQuiet)
{
    PrefsHome h;
    h.home.write(h.old(), "old settings");
    // Only the old file exists, so this first start raises the alert.
    ASSERT_TRUE(Globals::PrefsRead(h.session).showOldPrefsAlert);
    // The quit writes the current file, which is what silences the alert at the next start.
    ASSERT_TRUE(Globals::PrefsWriteAtQuit(h.session));

    // A fresh Session on the same paths plays the part of the next start.
    Session next(h.home.paths());
    const PrefsReadResult result = Globals::PrefsRead(next);
    EXPECT_FALSE(result.showOldPrefsAlert);
    EXPECT_EQ(result.source, PrefsReadResult::Source::File);
    EXPECT_EQ(h.home.read(h.old()), "old settings") << "the old file is left alone";
}

TEST(PrefsRead, WriteThenReadGivesBackEveryFieldButTheLiveGeometry)
{
    PrefsHome h;
    QStringList fields;
    // Every field gets a distinct text with a non-ASCII letter, so a shifted or wrongly encoded
    // field shows in the comparison.
    for (int k = 1; k <= PrefsRecord::FieldCount; ++k)
        fields << QStringLiteral("field %1 \u00e9").arg(k);
    // Index 3 is emptied to check that an empty field keeps its position rather than collapsing
    // the record.
    fields[3] = QString(); // an empty field keeps its place
    h.session.prefs.setFields(fields);
    // Negative left and top are kept as written: -30 and -4 come back unchanged below.
    h.session.main.geometry = QRect(-30, -4, 700, 500); // partly off the left and top

    ASSERT_TRUE(Globals::PrefsWrite(h.session));
    // PrefsWrite puts the live geometry into the file but leaves session.prefs holding the values
    // it had.
    EXPECT_EQ(h.session.prefs.fields(), fields)
        << "the geometry fields keep the values of the start";

    Session next(h.home.paths());
    ASSERT_EQ(Globals::PrefsRead(next).source, PrefsReadResult::Source::File);
    // After the next start, indexes 7 to 10 are the live geometry as width, height, top and left:
    // 700, 500, -4 and -30.
    QStringList expected = fields;
    expected[7] = "700";
    expected[8] = "500";
    expected[9] = "-4";
    expected[10] = "-30";
    EXPECT_EQ(next.prefs.fields(), expected);
    // The reserved fields follow the geometry block. reserved[0] is index 11 ("field 12") and
    // reserved[3] is index 14 ("field 15").
    EXPECT_EQ(next.prefs.reserved[0], "field 12 \u00e9");
    EXPECT_EQ(next.prefs.reserved[3], "field 15 \u00e9");
}

TEST(PrefsRead, ShortRecordLeavesTheMissingFieldsEmpty)
{
    PrefsHome h;
    h.home.write(h.current(), test::readDataFile(QStringLiteral("prefs/short-pkcs5.prefs")));
    ASSERT_EQ(Globals::PrefsRead(h.session).source, PrefsReadResult::Source::File);
    // The short fixture holds only the leading fields. The fields after them come back as empty
    // strings, not as their defaults: FileUpdateCheckValue would otherwise be "true".
    EXPECT_EQ(h.session.prefs.UserName, "Short Name");
    EXPECT_EQ(h.session.prefs.TabChoicePopupValue, "5");
    EXPECT_EQ(h.session.prefs.AppUpdateCheckValue, "true");
    EXPECT_EQ(h.session.prefs.FileUpdateCheckValue, "");
    EXPECT_EQ(h.session.prefs.EmailNameFieldValue, "");
}

// A file that cannot be used gives the defaults, not thirty empty settings, and is kept aside
// so that the next write loses nothing.
TEST(PrefsRead, UnreadableFileGivesTheDefaultsAndIsKept)
{
    struct Case
    {
        const char *name;
        QByteArray content;
    };
    // Three ways a file can fail to read: no bytes, bytes that are not Base64, and a record
    // encrypted with another key.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not Base64", QByteArray("\x01\x02 garbage\n")},
        {"another key", test::readDataFile(QStringLiteral("prefs/other-key.prefs"))},
    };
    for (const Case &c : cases) {
        PrefsHome h;
        h.home.write(h.current(), c.content);
        h.home.write(h.old(), "old"); // the current file exists, so still no alert
        const PrefsReadResult result = Globals::PrefsRead(h.session);
        EXPECT_EQ(result.source, PrefsReadResult::Source::UnreadableFile) << c.name;
        EXPECT_FALSE(result.showOldPrefsAlert) << c.name;
        // These default values prove the defaults were loaded in full, rather than thirty empty
        // strings.
        EXPECT_EQ(h.session.prefs.SelectFavsCheckValue, "true") << c.name;
        EXPECT_EQ(h.session.prefs.UseAuthenticationCheckValue, "false") << c.name;
        EXPECT_EQ(h.session.prefs.TabChoicePopupValue, "0") << c.name;
        ASSERT_FALSE(result.keptCopy.isEmpty()) << c.name;
        // The kept copy holds the unreadable bytes exactly as they were.
        EXPECT_EQ(h.home.read(result.keptCopy), c.content) << c.name;
        EXPECT_EQ(result.heading(), QStringLiteral("Your preferences file could not be read.")) << c.name;
        EXPECT_TRUE(result.message().startsWith(QStringLiteral("Varnolt is using its default settings.")))
            << c.name;

        ASSERT_TRUE(Globals::PrefsWriteAtQuit(h.session)) << c.name;
        // Writing at quit replaces the current file but leaves the copy at keptCopy as it was.
        EXPECT_EQ(h.home.read(result.keptCopy), c.content) << c.name << ": the copy survives";
    }
}

// A FIFO in its place hung the start before the window came up (and SIGTERM with it).
TEST(PrefsRead, AFifoInPlaceOfTheFileGivesTheDefaultsAtOnce)
{
    PrefsHome h;
    ASSERT_TRUE(test::makeFifo(h.current()));
    PrefsReadResult result;
    // The read must finish within SystemViewBoundMs. A read that blocks on opening the FIFO fails
    // here.
    EXPECT_TRUE(test::endsWithin(test::SystemViewBoundMs, [&] { result = Globals::PrefsRead(h.session); }, h.current()))
        << "the start waited on the FIFO";
    EXPECT_EQ(result.source, PrefsReadResult::Source::UnreadableFile);
    // No copy is kept of a FIFO's content.
    EXPECT_TRUE(result.keptCopy.isEmpty());
    EXPECT_EQ(h.session.prefs.SelectFavsCheckValue, "true");
}

TEST(PrefsRead, ADeviceOrAHugeFileGivesTheDefaults)
{
    for (const bool device : {true, false}) {
        PrefsHome h;
        // One pass uses a link to /dev/zero, which never ends. The other uses a sparse file of
        // 1024 * 1024 * 1024 = 1073741824 bytes. Neither yields a kept copy.
        ASSERT_TRUE(device ? test::makeLink(QStringLiteral("/dev/zero"), h.current())
                           : test::makeSparseFile(h.current(), 1024 * 1024 * 1024));
        const PrefsReadResult result = Globals::PrefsRead(h.session);
        EXPECT_EQ(result.source, PrefsReadResult::Source::UnreadableFile) << device;
        EXPECT_TRUE(result.keptCopy.isEmpty()) << device;
        EXPECT_EQ(h.session.prefs.TabChoicePopupValue, "0") << device;
    }
}

TEST(PrefsRead, FileThatCannotBeOpenedGivesTheDefaults)
{
    PrefsHome h;
    // mkpath makes a directory at the file's path, so the path exists but cannot be read as a
    // file.
    ASSERT_TRUE(QDir().mkpath(h.current())); // exists, but is no file
    const PrefsReadResult result = Globals::PrefsRead(h.session);
    EXPECT_EQ(result.source, PrefsReadResult::Source::UnreadableFile);
    EXPECT_FALSE(result.showOldPrefsAlert);
    EXPECT_EQ(h.session.prefs.IncludePriceCheckValue, "true");
}

TEST(PrefsWrite, FailureIsReportedAndNeverStopsTheProgram)
{
    TempHome home;
    Session session(home.paths());
    // The preferences folder's place is taken by a plain file.
    home.write(QFileInfo(session.paths.prefsFolder()).absoluteFilePath(), "in the way");
    QString error;
    // The failure comes back as false with an error text, and the test goes on running.
    EXPECT_FALSE(Globals::PrefsWrite(session, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrefsWrite, RecreatesAPreferencesFolderThatHasGone)
{
    TempHome home;
    // Unlike PrefsHome, this does not create the folders, so the write has to make the preferences
    // folder itself.
    Session session(home.paths());
    Globals::PrefsRead(session);
    ASSERT_TRUE(Globals::PrefsWrite(session));
    EXPECT_TRUE(QFileInfo::exists(session.paths.prefsFile()));
}

TEST(DefaultUserName, ComesFromTheAccountNotTheEnvironment)
{
    const QString name = PrefsStore::DefaultUserName();
    // The values are saved first and restored at the end, so other tests see the environment
    // unchanged.
    const QByteArray user = qgetenv("USER");
    const QByteArray logname = qgetenv("LOGNAME");
    qputenv("USER", "someone-else");
    qputenv("LOGNAME", "someone-else");
    // Even with USER and LOGNAME pointing elsewhere, the name is the same as before.
    EXPECT_EQ(PrefsStore::DefaultUserName(), name);
    EXPECT_NE(name, "someone-else");
    qputenv("USER", user);
    qputenv("LOGNAME", logname);
}

} // namespace
