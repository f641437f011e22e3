#include "core/platform/AppPaths.h"
#include "core/platform/SingleInstance.h"

#include "support/OddFiles.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {
// The errno every flock() of this program fails with, as on a file system that gives no locks
// (an NFS mount without its lock service); 0: flock() is the C library's.
std::atomic<int> g_flockFails{0};
} // namespace

extern "C" int flock(int fd, int operation)
{
    if (const int code = g_flockFails.load()) {
        errno = code;
        return -1;
    }
    using Real = int (*)(int, int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

namespace {

// What a start meets at the lock's name, put there by a kill, a power loss, an earlier version,
// a copy on another machine sharing the home, or by hand.
enum class Planted { Nothing, Empty, Garbage, DeadProcess, OtherMachine, Folder, DanglingLink,
                     LinkToDevZero, Fifo };

struct LockCase
{
    const char *name;
    Planted planted;
    SingleInstance::Result expected;
    const char *says; // for Undecided: what the message calls the entry
};

class LockAtStart : public ::testing::TestWithParam<LockCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(paths.dataFolder())); }

    bool plant(Planted planted) const
    {
        switch (planted) {
        case Planted::Nothing:
            return true;
        case Planted::Empty:
            return !home.write(lock, {}).isEmpty();
        case Planted::Garbage:
            return !home.write(lock, QByteArray("\x89\0\xff garbage", 11)).isEmpty();
        case Planted::DeadProcess: // an earlier version's lock: pid, application, host
            return !home.write(lock, "2147483000\nVarnolt\n" + QSysInfo::machineHostName().toUtf8()
                                         + "\n").isEmpty();
        case Planted::OtherMachine:
            return !home.write(lock, "4242\nVarnolt\nanother-machine.example\n").isEmpty();
        case Planted::Folder:
            return QDir().mkpath(lock + QStringLiteral("/inside"));
        case Planted::DanglingLink:
            return test::makeLink(home.root() + QStringLiteral("/gone"), lock);
        case Planted::LinkToDevZero:
            return test::makeLink(QStringLiteral("/dev/zero"), lock);
        case Planted::Fifo:
            return test::makeFifo(lock);
        }
        return false;
    }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);
};

// Whatever a regular file at the name holds, the lock is the system's and is free: the start
// goes on. Anything else there is never opened (a FIFO would hang the start); the message names
// the entry in full and says how to remove it, and the entry is left as it was.
TEST_P(LockAtStart, IsTakenOrNamed)
{
    const LockCase c = GetParam();
    ASSERT_TRUE(plant(c.planted));
    struct stat before = {};
    const bool existed = ::lstat(QFile::encodeName(lock).constData(), &before) == 0;

    SingleInstance instance(paths);
    SingleInstance::Result result = SingleInstance::Result::Unavailable;
    ASSERT_TRUE(test::endsWithin(5000, [&] { result = instance.acquire(); },
                                 c.planted == Planted::Fifo ? lock : QString()))
        << "the start waited on what stands at the lock's name";
    EXPECT_EQ(result, c.expected);

    if (c.expected == SingleInstance::Result::Acquired) {
        EXPECT_TRUE(instance.message().isEmpty()) << instance.message().toStdString();
        SingleInstance second(paths);
        EXPECT_EQ(second.acquire(), SingleInstance::Result::HeldByAnother);
        return;
    }
    EXPECT_EQ(instance.heading(),
              QStringLiteral("Varnolt cannot tell whether another copy of it is running."));
    const QString message = instance.message();
    EXPECT_TRUE(message.contains(QStringLiteral("\u201C%1\u201D").arg(lock))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    const QString remove = (c.planted == Planted::Folder ? QStringLiteral("rm -r -- '")
                                                         : QStringLiteral("rm -- '"))
                           + lock + u'\'';
    EXPECT_EQ(instance.command(), remove);
    EXPECT_TRUE(message.endsWith(QStringLiteral("remove it with this command in a terminal and start "
                                                "Varnolt again:")))
        << message.toStdString();
    struct stat after = {};
    ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &after), 0);
    EXPECT_TRUE(existed);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

using R = SingleInstance::Result;
INSTANTIATE_TEST_SUITE_P(
    , LockAtStart,
    ::testing::Values(LockCase{"NothingYet", Planted::Nothing, R::Acquired, ""},
                      LockCase{"AnEmptyFile", Planted::Empty, R::Acquired, ""},
                      LockCase{"Garbage", Planted::Garbage, R::Acquired, ""},
                      LockCase{"ALockOfAProcessLongGone", Planted::DeadProcess, R::Acquired, ""},
                      LockCase{"ALockNamingAnotherMachine", Planted::OtherMachine, R::Acquired, ""},
                      LockCase{"AFolder", Planted::Folder, R::Undecided, "is a folder"},
                      LockCase{"ADanglingLink", Planted::DanglingLink, R::Undecided,
                               "is a symbolic link"},
                      LockCase{"ALinkToDevZero", Planted::LinkToDevZero, R::Undecided,
                               "is a symbolic link"},
                      LockCase{"AFifo", Planted::Fifo, R::Undecided, "is a named pipe"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RightsCase
{
    const char *name;
    mode_t umask;
    int left; // the rights of a lock file an earlier copy left; -1: none there
};

class LockFileRights : public ::testing::TestWithParam<RightsCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(paths.dataFolder())); }
    void TearDown() override { ::umask(m_umask); }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);

private:
    mode_t m_umask = ::umask(022);
};

// Whoever can open the lock file can lock it, and then no start of the user's own gets past
// it: the file is the user's alone, whatever the umask made it or an earlier copy left.
TEST_P(LockFileRights, AreTheUsersAlone)
{
    const RightsCase c = GetParam();
    const QByteArray name = QFile::encodeName(lock);
    if (c.left >= 0) {
        ASSERT_FALSE(home.write(lock, {}).isEmpty());
        ASSERT_EQ(::chmod(name.constData(), mode_t(c.left)), 0);
    }
    ::umask(c.umask);
    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::Acquired);
    struct stat info = {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600)) << "rights " << std::oct << (info.st_mode & 07777);
}

INSTANTIATE_TEST_SUITE_P(, LockFileRights,
                         ::testing::Values(RightsCase{"MadeUnderUmask022", 022, -1},
                                           RightsCase{"MadeUnderUmask000", 0, -1},
                                           RightsCase{"MadeUnderAUmaskWithoutOwnerWrite", 0277, -1},
                                           RightsCase{"Left0644", 022, 0644},
                                           RightsCase{"Left0666", 022, 0666}),
                         [](const auto &info) { return std::string(info.param.name); });

// The lock is held for as long as its holder lives and is free the moment it is gone; the file
// stays, and what it holds never matters.
TEST(LockHolder, HoldsUntilItIsGone)
{
    TempHome home;
    const AppPaths paths = home.paths();
    {
        SingleInstance first(paths);
        ASSERT_EQ(first.acquire(), SingleInstance::Result::Acquired);
        SingleInstance second(paths);
        EXPECT_EQ(second.acquire(), SingleInstance::Result::HeldByAnother);
        EXPECT_EQ(second.heading(), SingleInstance::AlreadyRunning);
        EXPECT_EQ(second.message(), SingleInstance::AlreadyRunningMessage);
        EXPECT_EQ(second.acquire(), SingleInstance::Result::HeldByAnother) << "asked again";
    }
    EXPECT_TRUE(QFileInfo(SingleInstance::lockPath(paths)).isFile());
    SingleInstance next(paths);
    EXPECT_EQ(next.acquire(), SingleInstance::Result::Acquired);
}

// A program that is not Varnolt holding the lock (flock(1) here) is named with its process, and
// no copy of Varnolt is said to run; once it lets go, the lock is Varnolt's.
TEST(LockHolder, AnotherProgramHoldingItIsNamed)
{
    TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    const QString lock = SingleInstance::lockPath(paths);
    // flock(1) takes the lock, runs cat without it and holds it until cat ends.
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("--close"), lock, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted()) << "flock(1) of util-linux is needed";

    SingleInstance::Result result = SingleInstance::Result::Acquired;
    QString heading, message;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        SingleInstance instance(paths); // let go at once if flock(1) has not taken it yet
        result = instance.acquire();
        heading = instance.heading();
        message = instance.message();
        return result != SingleInstance::Result::Acquired;
    }, 10000)) << "flock(1) never took the lock";
    EXPECT_EQ(result, SingleInstance::Result::HeldByOtherProgram);
    EXPECT_EQ(heading, QStringLiteral("Varnolt's lock file is held by another program."));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The program \u201Cflock\u201D (process %1) holds the lock "
                                                  "on \u201C%2\u201D")
                                       .arg(holder.processId())
                                       .arg(lock)))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("already running"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("window that is open"))) << message.toStdString();

    holder.closeWriteChannel(); // cat ends, and flock(1) with it
    ASSERT_TRUE(holder.waitForFinished(10000));
    SingleInstance next(paths);
    EXPECT_EQ(next.acquire(), SingleInstance::Result::Acquired);
}

// Where the file system gives no locks, nothing can tell a second copy from the first: the
// program says so, naming the file, and runs rather than refuse every start.
TEST(LockHolder, AFileSystemWithoutLocksIsSaidAndRuns)
{
    TempHome home;
    const AppPaths paths = home.paths();
    SingleInstance instance(paths);
    g_flockFails = ENOLCK;
    const SingleInstance::Result result = instance.acquire();
    g_flockFails = 0;
    EXPECT_EQ(result, SingleInstance::Result::Unavailable);
    const QString message = instance.message();
    EXPECT_TRUE(message.contains(QStringLiteral("\u201C%1\u201D").arg(SingleInstance::lockPath(paths))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(ENOLCK)))) << message.toStdString();
    EXPECT_EQ(instance.heading(),
              QStringLiteral("Varnolt cannot keep a second copy from starting."));
}

} // namespace
