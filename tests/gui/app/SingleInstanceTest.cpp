#include "core/platform/AppPaths.h"
#include "core/platform/SingleInstance.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"

#include "support/RealProgram.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The process that holds the lock file, 0 when none does.
qint64 lockHolder(const AppPaths &paths)
{
    QLockFile lock(SingleInstance::lockPath(paths));
    qint64 pid = 0;
    QString host, app;
    return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
}

class RunningCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(paths.createFolders());
        PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
        home.write(paths.prefsFile(), PrefsFile::encode(prefs.fields()));
    }

    // The real program over this home.
    void start(QProcess &program) const
    {
        program.setProcessEnvironment(test::programEnvironment(home.root()));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VARNOLT_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
    }

    test::TempHome home;
    AppPaths paths = home.paths();
};

// A second copy started while the first runs tells the user (through the dialogs every copy
// uses), reads and writes nothing, and ends; the first keeps its lock. Once the first is gone,
// even killed without a chance to let go, the lock is free again.
TEST_F(RunningCopies, ASecondCopyTellsTheUserAndWritesNothing)
{
    QProcess first;
    start(first);
    ASSERT_EVENTUALLY(lockHolder(paths) == first.processId());

    // What the second copy meets, seen from inside: the lock is taken.
    {
        SingleInstance again(paths);
        EXPECT_EQ(again.acquire(), SingleInstance::Result::HeldByAnother);
    }
    EXPECT_TRUE(SingleInstance::AlreadyRunning.contains(QStringLiteral("already running")));

    // The real second copy: a logout while its message is open ends it, and it has written
    // nothing the first one keeps.
    const QByteArray prefsBefore = home.read(paths.prefsFile());
    QProcess second;
    start(second);
    ASSERT_EVENTUALLY(test::catchesSignal(second.processId(), SIGTERM));
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(paths.rememberedSelectionsFile()))
        << "the second copy wrote the remembered selections";
    EXPECT_EQ(home.read(paths.prefsFile()), prefsBefore);
    EXPECT_EQ(lockHolder(paths), first.processId());

    // The first copy killed outright: its lock is stale and the next start takes it.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    SingleInstance next(paths);
    EXPECT_EQ(next.acquire(), SingleInstance::Result::Acquired);
}

} // namespace
