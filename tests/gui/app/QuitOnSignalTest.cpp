#include "core/platform/AppPaths.h"
#include "core/platform/TextFile.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"

#include "support/RealProgram.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct SignalCase
{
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
    ASSERT_TRUE(QFile::copy(test::dataFile(QStringLiteral("mainwindow/this-week.txt")),
                            paths.shippingFile()));
    QFile favorites(paths.favoritesFile());
    ASSERT_TRUE(favorites.open(QIODevice::WriteOnly));
    favorites.write("hellboy\n");
    favorites.close();
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
    QFile prefsFile(paths.prefsFile());
    ASSERT_TRUE(prefsFile.open(QIODevice::WriteOnly));
    prefsFile.write(PrefsFile::encode(prefs.fields()));
    prefsFile.close();
    ASSERT_FALSE(QFile::exists(paths.rememberedSelectionsFile()));

    QProcess program;
    program.setProcessEnvironment(test::programEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VARNOLT_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // The program takes the signal once its start has ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return test::catchesSignal(program.processId(), GetParam().signal); },
        test::StartDeadlineMs))
        << "the program never took the signal";
    ::kill(pid_t(program.processId()), GetParam().signal);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    QStringList remembered;
    ASSERT_TRUE(TextFile::readLines(paths.rememberedSelectionsFile(), &remembered));
    EXPECT_EQ(remembered, QStringList{QStringLiteral("Hellboy Weird Tales #8")});
    QFile written(paths.prefsFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const auto fields = PrefsFile::decode(written.readAll());
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->first(), QStringLiteral("Reader"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitOnSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
