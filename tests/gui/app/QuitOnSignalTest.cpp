/*
 * Starts the real program as a child process over a temporary home. It waits until the program has
 * taken over a signal, sends that signal and checks the files the quit sequence leaves. The first
 * suite prepares a week, a favorite and settings, and expects the favorite's title to be
 * remembered and the settings written. The second starts without a usable week, so the program
 * stops at the no-data alert. It expects the remembered titles to be left byte for byte and the
 * settings file to be replaced.
 */
#include "core/platform/AppPaths.h"
#include "core/platform/TextFile.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"

#include "support/RealProgram.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct SignalCase
{
    // The name becomes the test's name; the signal is the one sent.
    const char *name;
    int signal;
};

class QuitOnSignal : public ::testing::TestWithParam<SignalCase>
{
};

// A logout or shutdown (SIGTERM), Ctrl+C (SIGINT) or a closed terminal (SIGHUP) ends the real
// program through its quit sequence: the settings are written and this run's ticks are
// remembered.
TEST_P(QuitOnSignal, RunsTheQuitSequence)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const AppPaths paths(home.filePath(QStringLiteral("config")), home.filePath(QStringLiteral("data")));
    ASSERT_TRUE(paths.createFolders());
    // A week file in place, so the program shows a week whose titles can be ticked.
    ASSERT_TRUE(QFile::copy(test::dataFile(QStringLiteral("mainwindow/this-week.txt")),
                            paths.shippingFile()));
    QFile favorites(paths.favoritesFile());
    ASSERT_TRUE(favorites.open(QIODevice::WriteOnly));
    // The keyword "hellboy" is what ticks "Hellboy Weird Tales #8" in this week's list, the only
    // title expected in the remembered file.
    favorites.write("hellboy\n");
    favorites.close();
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
    QFile prefsFile(paths.prefsFile());
    ASSERT_TRUE(prefsFile.open(QIODevice::WriteOnly));
    // The settings are written in PrefsFile's encoding, so the program starts from them with no
    // download check.
    prefsFile.write(PrefsFile::encode(prefs.fields()));
    prefsFile.close();
    // No remembered file exists yet, so whatever is found after the run was written by it.
    ASSERT_FALSE(QFile::exists(paths.rememberedSelectionsFile()));

    QProcess program;
    // The environment points the program at the temporary home instead of the user's own folders.
    program.setProcessEnvironment(test::programEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VARNOLT_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(test::SystemViewBoundMs));
    // The program takes the signal once its start has ended.
    ASSERT_TRUE(test::awaitView([&] { return test::catchesSignal(program.processId(), GetParam().signal); }))
        << "the program never took the signal";
    ::kill(pid_t(program.processId()), GetParam().signal);
    // The wait is bounded so a program that ignores the signal fails the test instead of hanging
    // it.
    ASSERT_TRUE(program.waitForFinished(test::SystemViewBoundMs));
    // A normal exit with code 0 shows the signal was handled by the quit, not that it killed the
    // process.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    QStringList remembered;
    // readLines fails if the file is missing, so this also checks the quit wrote it.
    ASSERT_TRUE(TextFile::readLines(paths.rememberedSelectionsFile(), &remembered));
    EXPECT_EQ(remembered, QStringList{QStringLiteral("Hellboy Weird Tales #8")});
    QFile written(paths.prefsFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const auto fields = PrefsFile::decode(written.readAll());
    ASSERT_TRUE(fields.has_value());
    // The first field is the name given to defaults(), so the file decodes as settings this test
    // wrote.
    EXPECT_EQ(fields->first(), QStringLiteral("Reader"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitOnSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto &info) { return std::string(info.param.name); });

// A logout while the no-data alert is up (this week's file missing or damaged, so no week
// shown): the settings are written as on every quit, and the remembered titles, which nothing
// could tick or untick, stay as they were read.
struct NoWeekToShow
{
    const char *name;
    // A null QByteArray means no file. An empty non-null one would write an empty file instead.
    QByteArray shipping; // this week's file; null: none
};

// Lets gtest print a parameter by its name instead of the bytes of the struct.
void PrintTo(const NoWeekToShow &c, std::ostream *os) { *os << c.name; }

class SignalWithoutAWeek : public ::testing::TestWithParam<NoWeekToShow>
{
};

TEST_P(SignalWithoutAWeek, KeepsTheRememberedTitlesAndWritesTheSettings)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const AppPaths paths(home.filePath(QStringLiteral("config")), home.filePath(QStringLiteral("data")));
    ASSERT_TRUE(paths.createFolders());
    if (!GetParam().shipping.isNull()) {
        QFile shipping(paths.shippingFile());
        ASSERT_TRUE(shipping.open(QIODevice::WriteOnly));
        shipping.write(GetParam().shipping);
    }
    // Two titles, so a rewrite that kept only one of them would show.
    const QByteArray remembered = "Batman #627\nHellboy Weird Tales #8\n";
    QFile rememberedFile(paths.rememberedSelectionsFile());
    ASSERT_TRUE(rememberedFile.open(QIODevice::WriteOnly));
    rememberedFile.write(remembered);
    rememberedFile.close();
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
    QFile prefsFile(paths.prefsFile());
    ASSERT_TRUE(prefsFile.open(QIODevice::WriteOnly));
    prefsFile.write(PrefsFile::encode(prefs.fields()));
    prefsFile.close();
    struct stat before;
    // The settings file's inode is taken before the run to compare with afterwards.
    ASSERT_EQ(::stat(QFile::encodeName(paths.prefsFile()).constData(), &before), 0);

    QProcess program;
    program.setProcessEnvironment(test::programEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VARNOLT_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(test::SystemViewBoundMs));
    // The program takes the signal once its start, which ends with the alert up, has ended.
    ASSERT_TRUE(test::awaitView([&] { return test::catchesSignal(program.processId(), SIGTERM); }))
        << "the program never took the signal";
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(test::SystemViewBoundMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    QFile after(paths.rememberedSelectionsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll().toStdString(), remembered.toStdString());
    struct stat written;
    ASSERT_EQ(::stat(QFile::encodeName(paths.prefsFile()).constData(), &written), 0);
    // Inodes are compared rather than contents, since the rewritten settings can equal those
    // written here.
    EXPECT_NE(written.st_ino, before.st_ino) << "the settings were not written";
}

// The length 10 is given explicitly, since construction from a bare char pointer would stop at the
// first NUL. The three NULs plus "garbage" make 10 bytes.
INSTANTIATE_TEST_SUITE_P(, SignalWithoutAWeek,
                         ::testing::Values(NoWeekToShow{"ThisWeeksFileMissing", {}},
                                           NoWeekToShow{"ThisWeeksFileDamaged", QByteArray("\0\0\0garbage", 10)}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
