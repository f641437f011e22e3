#include "core/platform/AppPaths.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"

#include "support/AddressSpace.h"
#include "support/RealProgram.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QFile>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// The real program in a home with this week's list, started with its address space limited to
// limit bytes (0: none), ended by a logout once its start has ended. Returns the most address
// space it had mapped by then; *ended tells whether it got there and quit cleanly.
qint64 startAndQuit(const test::TempHome &home, qint64 limit, bool *ended)
{
    QProcess program;
    program.setProcessEnvironment(test::programEnvironment(home.root()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    if (limit > 0)
        program.setChildProcessModifier([limit] { test::limitAddressSpace(limit); });
    program.start(QStringLiteral(VARNOLT_PROGRAM), {});
    *ended = false;
    if (!program.waitForStarted(test::SystemViewBoundMs))
        return 0;
    const QString pid = QString::number(program.processId());
    // Its state changes when the event loop learns that it has ended.
    const bool started = test::awaitViewRunningEvents([&] {
        return program.state() != QProcess::Running || test::catchesSignal(program.processId(), SIGTERM);
    });
    const qint64 peak = test::statusBytes(pid, "VmPeak");
    if (program.state() == QProcess::Running)
        ::kill(pid_t(program.processId()), SIGTERM);
    program.waitForFinished(test::SystemViewBoundMs);
    *ended = started && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    return peak;
}

// A home with settings (no download check) and this week's list.
void writeHome(const test::TempHome &home)
{
    const AppPaths paths = home.paths();
    ASSERT_TRUE(paths.createFolders());
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
    home.write(paths.prefsFile(), PrefsFile::encode(prefs.fields()));
    ASSERT_TRUE(QFile::copy(test::dataFile(QStringLiteral("mainwindow/this-week.txt")),
                            paths.shippingFile()));
}

// Under an address-space limit (a container, `ulimit -v`) that leaves room for what the program
// needs, it starts and keeps its ticks: reading its small files takes room for the files, not
// for each reader's cap (64 MiB for the remembered selections).
TEST(StartUnderMemoryLimit, SmallFilesReadAsEver)
{
    if (test::AddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
    test::TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_NO_FATAL_FAILURE(writeHome(home));

    // What the program maps with none of the files below, so none of their reads.
    bool ended = false;
    const qint64 needs = startAndQuit(home, 0, &ended);
    ASSERT_TRUE(ended);
    ASSERT_GT(needs, 0);
    QFile::remove(paths.rememberedSelectionsFile());

    home.write(paths.rememberedSelectionsFile(), "Hellboy Weird Tales #8\n");
    home.write(paths.favoritesFile(), "hellboy\n");
    home.write(paths.exclusionsFile(), "variant\n");
    startAndQuit(home, needs + 32 * MiB, &ended);
    EXPECT_TRUE(ended) << "the program did not start under a limit of "
                       << (needs + 32 * MiB) / MiB << " MiB";
    EXPECT_EQ(home.read(paths.rememberedSelectionsFile()), QByteArray("Hellboy Weird Tales #8\n"));
}

// Under a limit that leaves less room than the program needs, it says that there is not enough
// memory and ends at once, having read and written nothing, instead of waiting for ever for a
// thread that cannot be made (or being ended by the C++ library when memory runs out).
TEST(StartUnderMemoryLimit, TooLittleRoomIsSaidAndTheProgramEnds)
{
    if (test::AddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
    test::TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_NO_FATAL_FAILURE(writeHome(home));

    // What the program maps to start under a limit that leaves it all the room it wants.
    bool ended = false;
    const qint64 needs = startAndQuit(home, 4096 * MiB, &ended);
    ASSERT_TRUE(ended);
    ASSERT_GT(needs, 0);
    const QByteArray prefs = home.read(paths.prefsFile());
    QFile::remove(paths.rememberedSelectionsFile());

    const qint64 limit = needs - 8 * MiB;
    QProcess program;
    program.setProcessEnvironment(test::programEnvironment(home.root()));
    program.setChildProcessModifier([limit] { test::limitAddressSpace(limit); });
    program.start(QStringLiteral(VARNOLT_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(test::SystemViewBoundMs));
    if (!program.waitForFinished(test::SystemViewBoundMs)) {
        program.kill();
        program.waitForFinished(test::SystemViewBoundMs);
        FAIL() << "the program neither started nor ended under a limit of " << limit / MiB
               << " MiB";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("there is not enough memory"))) << said.toStdString();
    EXPECT_EQ(home.read(paths.prefsFile()), prefs);
    EXPECT_FALSE(QFile::exists(paths.rememberedSelectionsFile()));
}

} // namespace
