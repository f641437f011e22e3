#include "core/platform/AppPaths.h"
#include "core/platform/SingleInstance.h"

#include "support/FuseMirror.h"
#include "support/LockTakers.h"
#include "support/OddFiles.h"
#include "support/QtPrinters.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <optional>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;
using test::LockTaker;
using test::Nobody;
using test::TempHome;
using test::WithoutRights;
using test::commOf;
using test::listedHolder;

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
    ASSERT_TRUE(test::endsWithin(test::SystemViewBoundMs, [&] { result = instance.acquire(); },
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
    test::FlockHolder holder(lock);
    ASSERT_TRUE(holder.ready());

    {
        SingleInstance instance(paths);
        EXPECT_EQ(instance.acquire(), SingleInstance::Result::HeldByOtherProgram);
        EXPECT_EQ(instance.heading(), QStringLiteral("Varnolt's lock file is held by another program."));
        const QString message = instance.message();
        EXPECT_TRUE(message.startsWith(QStringLiteral("The program \u201Cflock\u201D (process %1) holds the "
                                                      "lock on \u201C%2\u201D")
                                           .arg(holder.pid())
                                           .arg(lock)))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("already running"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("window that is open"))) << message.toStdString();
    }

    ASSERT_TRUE(holder.release());
    SingleInstance next(paths);
    EXPECT_EQ(next.acquire(), SingleInstance::Result::Acquired);
}

const QString CannotTell =
    QStringLiteral("Varnolt is already running, or another program holds its lock file.");

// The characters of a text no person can see for what they are, as U+ numbers.
QString unprintableIn(const QString &text)
{
    QStringList found;
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            found << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'));
            break;
        default:
            if (QChar::isNonCharacter(c))
                found << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'));
        }
    }
    return found.join(u' ');
}

// A program runs under a name of at most 15 bytes that it picks itself, or that its file has.
struct NameCase
{
    const char *name;
    const char *comm;  // the holder's name as the system gives it
    const char *shown; // as the message shows it; nullptr: nothing printable
};

class HolderName : public ::testing::TestWithParam<NameCase>
{
protected:
    void SetUp() override { ASSERT_FALSE(home.write(lock, {}).isEmpty()); }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);
};

// The holder's name is shown in its printable characters only: a right-to-left override would
// turn the rest of the alert backwards, a newline would break it, an invisible character would
// hide in it. A name with nothing printable left is no name.
TEST_P(HolderName, IsShownInPrintableCharactersOnly)
{
    const NameCase c = GetParam();
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    ASSERT_FALSE(cat.isEmpty());
    const QByteArray link = QFile::encodeName(home.root()) + '/' + c.comm;
    ASSERT_EQ(::symlink(QFile::encodeName(cat).constData(), link.constData()), 0) << std::strerror(errno);
    LockTaker holder(lock, {.exe = link});
    ASSERT_TRUE(holder.ready());

    SingleInstance instance(paths);
    const SingleInstance::Result result = instance.acquire();
    const QString message = instance.message();
    EXPECT_EQ(unprintableIn(QString(instance.heading() + message).remove(QChar(0x2068)).remove(QChar(0x2069)))
                  .toStdString(),
              "")
        << "but for the isolates that set the names apart: " << message.toStdString();
    if (!c.shown) {
        EXPECT_EQ(result, SingleInstance::Result::HeldByAnother);
        EXPECT_EQ(instance.heading().toStdString(), CannotTell.toStdString());
        return;
    }
    EXPECT_EQ(result, SingleInstance::Result::HeldByOtherProgram);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The program \u201C%1\u201D (process %2) holds the "
                                                  "lock on \u201C%3\u201D")
                                       .arg(QString::fromUtf8(c.shown))
                                       .arg(holder.pid())
                                       .arg(lock)))
        << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , HolderName,
    ::testing::Values(NameCase{"RightToLeftOverride", "ab\u202Ecd", "abcd"},
                      NameCase{"NewlineAndTab", "ab\ncd\tef", "abcdef"},
                      NameCase{"ZeroWidthSpace", "ab\u200Bcd", "abcd"},
                      NameCase{"Isolates", "\u2066ab\u2069cd\u2067", "abcd"},
                      NameCase{"LineAndParagraphSeparators", "ab\u2028cd\u2029e", "abcde"},
                      NameCase{"TerminalEscapes", "a\x7f" "b\x1b[7m", "ab[7m"},
                      NameCase{"NonCharacterAndUnassigned", "ab\uFDD0cd\u0378", "abcd"},
                      NameCase{"AllAtOnce", "ab\u202Ecd\n\t\u200Bef", "abcdef"},
                      NameCase{"NothingPrintable", "\u202E\u200B\n\t", nullptr},
                      NameCase{"PrintableKept", "gr\u00FC\u00DFe \u03C0", "gr\u00FC\u00DFe \u03C0"}),
    [](const auto &info) { return std::string(info.param.name); });

// The system's list of locks names the process that took the lock, which may since have handed
// its descriptor on and run on (or ended, its number then another program's). A process that
// no longer has the file open holds nothing: it is neither named nor taken for Varnolt.
struct TakerCase
{
    const char *name;
    bool thisProgram; // the taker runs this test's executable, which counts as Varnolt
};

class HandedOnLock : public ::testing::TestWithParam<TakerCase>
{
};

TEST_P(HandedOnLock, ItsTakerIsNotNamed)
{
    TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    const QString lock = SingleInstance::lockPath(paths);
    const int kept = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(kept, 0);
    QByteArray exe;
    if (!GetParam().thisProgram) {
        const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
        ASSERT_FALSE(cat.isEmpty());
        exe = QFile::encodeName(home.root()) + "/lock-taker";
        ASSERT_EQ(::symlink(QFile::encodeName(cat).constData(), exe.constData()), 0);
    }
    {
        LockTaker taker(lock, {.exe = exe, .handedOn = kept});
        ASSERT_TRUE(taker.ready());
        ASSERT_EQ(listedHolder(lock), taker.pid()) << "the system does not name the taker";
        const QString takerName = QString::fromUtf8(commOf(taker.pid()).trimmed());
        ASSERT_FALSE(takerName.isEmpty());

        SingleInstance instance(paths);
        EXPECT_EQ(instance.acquire(), SingleInstance::Result::HeldByAnother);
        EXPECT_EQ(instance.heading().toStdString(), CannotTell.toStdString());
        const QString message = instance.message();
        EXPECT_TRUE(message.startsWith(QStringLiteral("The lock on \u201C%1\u201D is held by another "
                                                      "copy of Varnolt")
                                           .arg(lock)))
            << message.toStdString();
        EXPECT_FALSE(message.contains(takerName)) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::number(taker.pid()))) << message.toStdString();
    }
    ::close(kept);
}

INSTANTIATE_TEST_SUITE_P(, HandedOnLock,
                         ::testing::Values(TakerCase{"AnotherProgram", false},
                                           TakerCase{"ThisProgram", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// What opening the file read-only as that user meets: 0, or the errno.
int openErrorAs(uid_t user, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(255);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOCTTY);
        ::_exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    if (child < 0
        || !test::awaitView([&] { return ::waitpid(child, &status, WNOHANG) == child; }))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ViewCase
{
    const char *name;
    std::vector<int> without; // the rights the start runs without
};

class LockOfAnotherUser : public ::testing::TestWithParam<ViewCase>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a process of another user (nobody) takes root to make";
        ASSERT_TRUE(test::leaveOpenToOthers(lock, home.root()));
    }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);
};

// A user as the alerts name them.
QString userNamed(uid_t user)
{
    const passwd *entry = ::getpwuid(user);
    return entry ? QStringLiteral("\u201C%1\u201D").arg(QString::fromUtf8(entry->pw_name))
                 : QStringLiteral("user ID %1").arg(user);
}

// Another user who can open the lock file can lock it, and keep every start of its owner out
// with a program the owner cannot quit. Whether that program still holds the lock cannot be
// seen (its number may be another program's by now), so the start says the lock is held by a
// program it cannot see, naming that user only as a possibility, and gives the command that
// removes the file; the start after it makes the file anew, the user's alone. Seen as a user
// sees it, and as root does where it may not look into other users' processes.
TEST_P(LockOfAnotherUser, IsSaidWithTheCommandThatRemovesTheFile)
{
    LockTaker holder(lock, {.exe = {}, .handedOn = -1, .user = Nobody});
    ASSERT_TRUE(holder.ready());

    SingleInstance instance(paths);
    SingleInstance::Result result = SingleInstance::Result::Acquired;
    {
        WithoutRights asUser(GetParam().without);
        ASSERT_TRUE(asUser.ok()) << std::strerror(errno);
        result = instance.acquire();
    }
    EXPECT_EQ(result, SingleInstance::Result::HeldByOtherUser);
    EXPECT_EQ(instance.heading().toStdString(), "Varnolt's lock file may be held by another user's program.");
    const QString message = instance.message();
    for (const QString &words : {QStringLiteral("held by a program that Varnolt cannot see"),
                                QStringLiteral("It may be a program of %1, another user").arg(userNamed(Nobody)),
                                QStringLiteral("\u201C%1\u201D").arg(lock),
                                QStringLiteral("readable by you only")})
        EXPECT_TRUE(message.contains(words)) << words.toStdString() << " not in: " << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("process %1").arg(holder.pid()))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("start Varnolt again:"))) << message.toStdString();
    const QString command = instance.command();
    EXPECT_EQ(command.toStdString(), QStringLiteral("rm -- '%1'").arg(lock).toStdString());

    // The command as a terminal's shell runs it.
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(shell.waitForFinished(test::SystemViewBoundMs));
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(lock));

    SingleInstance next(paths);
    ASSERT_EQ(next.acquire(), SingleInstance::Result::Acquired);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600)) << "rights " << std::oct << (info.st_mode & 07777);
    EXPECT_EQ(openErrorAs(Nobody, lock), EACCES);
}

INSTANTIATE_TEST_SUITE_P(
    , LockOfAnotherUser,
    ::testing::Values(ViewCase{"SeenByAUser", {CAP_SYS_PTRACE, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}},
                      ViewCase{"SeenByRootInAContainer", {CAP_SYS_PTRACE}}),
    [](const auto &info) { return std::string(info.param.name); });

// The system's list of locks names the process that took the lock. When that process has
// forked a child that keeps its descriptor, and with it the lock, and has ended, its number is
// free, and the system gives it to another process in time. A process is the holder only when
// one of its own descriptors holds the lock: whatever runs at the taker's number is never named
// for it, nor its user said to hold it. Seen as a user sees it, to whom other users' processes
// are closed.
enum class AtTheTakersNumber { Nothing, TheUsersProgramWithTheFileOpen, AnotherUsersProgram };

struct ReuseCase
{
    const char *name;
    uid_t keeper; // the user of the taker and of its child that keeps the lock; 0: the user's own
    AtTheTakersNumber then;
    SingleInstance::Result expected;
};

constexpr uid_t Daemon = 1; // another user than the keeper's

class ReusedTakerNumber : public ::testing::TestWithParam<ReuseCase>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "processes of other users take root to make";
        ASSERT_TRUE(test::leaveOpenToOthers(lock, home.root()));
        // cat(1) under the names the test gives it.
        const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
        ASSERT_FALSE(cat.isEmpty());
        for (const QByteArray &name : {keeperExe, readerExe})
            ASSERT_EQ(::symlink(QFile::encodeName(cat).constData(), name.constData()), 0);
    }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);
    QByteArray keeperExe = QFile::encodeName(home.root()) + "/lock-keeper";
    QByteArray readerExe = QFile::encodeName(home.root()) + "/lock-reader";
};

TEST_P(ReusedTakerNumber, OnlyTheHolderIsNamed)
{
    const ReuseCase c = GetParam();
    if (c.then != AtTheTakersNumber::Nothing && !test::ProcessAt::unavailable().isEmpty())
        GTEST_SKIP() << test::ProcessAt::unavailable().toStdString();
    LockTaker taker(lock, {.exe = keeperExe, .handedOn = -1, .user = c.keeper, .keptByChild = true});
    ASSERT_TRUE(taker.ready());
    std::optional<test::ProcessAt> reuser;
    if (c.then == AtTheTakersNumber::TheUsersProgramWithTheFileOpen)
        reuser.emplace(taker.pid(), test::ProcessAt::How{.user = 0, .openFile = lock, .exe = readerExe});
    else if (c.then == AtTheTakersNumber::AnotherUsersProgram)
        reuser.emplace(taker.pid(), test::ProcessAt::How{.user = Daemon, .openFile = {}, .exe = {}});
    if (reuser) {
        ASSERT_TRUE(reuser->ready());
    }
    ASSERT_EQ(listedHolder(lock), taker.pid()) << "the system no longer names the taker";

    SingleInstance instance(paths);
    SingleInstance::Result result = SingleInstance::Result::Acquired;
    {
        WithoutRights asUser(WithoutRights::ofAUser());
        ASSERT_TRUE(asUser.ok()) << std::strerror(errno);
        result = instance.acquire();
    }
    const QString heading = instance.heading();
    const QString message = instance.message();
    EXPECT_EQ(result, c.expected) << heading.toStdString() << " " << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("process %1)").arg(taker.pid()))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("lock-reader"))) << message.toStdString();
    switch (c.expected) {
    case SingleInstance::Result::HeldByOtherProgram:
        // The keeper, found among the user's own processes.
        EXPECT_TRUE(message.startsWith(QStringLiteral("The program \u201Clock-keeper\u201D (process %1) holds the "
                                                      "lock on \u201C%2\u201D")
                                           .arg(taker.holder())
                                           .arg(lock)))
            << message.toStdString();
        EXPECT_TRUE(instance.command().isEmpty());
        break;
    case SingleInstance::Result::HeldByOtherUser:
        // Nobody that can be seen holds it: the user at the number is only a possibility.
        EXPECT_EQ(heading.toStdString(), "Varnolt's lock file may be held by another user's program.");
        for (const QString &words : {QStringLiteral("held by a program that Varnolt cannot see"),
                                    QStringLiteral("It may be a program of %1, another user").arg(userNamed(Daemon)),
                                    QStringLiteral("\u201C%1\u201D").arg(lock)})
            EXPECT_TRUE(message.contains(words)) << words.toStdString() << " not in: " << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("runs as another user"))) << message.toStdString();
        EXPECT_EQ(instance.command().toStdString(), QStringLiteral("rm -- '%1'").arg(lock).toStdString());
        break;
    default:
        EXPECT_EQ(heading.toStdString(), CannotTell.toStdString());
        EXPECT_TRUE(instance.command().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ReusedTakerNumber,
    ::testing::Values(
        ReuseCase{"TheUsersKeeperTheNumberFree", 0, AtTheTakersNumber::Nothing, R::HeldByOtherProgram},
        ReuseCase{"TheUsersKeeperTheNumberGivenToAProgramWithTheFileOpen", 0,
                  AtTheTakersNumber::TheUsersProgramWithTheFileOpen, R::HeldByOtherProgram},
        ReuseCase{"TheUsersKeeperTheNumberGivenToAnotherUser", 0, AtTheTakersNumber::AnotherUsersProgram,
                  R::HeldByOtherProgram},
        ReuseCase{"AnotherUsersKeeperTheNumberFree", Nobody, AtTheTakersNumber::Nothing, R::HeldByAnother},
        ReuseCase{"AnotherUsersKeeperTheNumberGivenToAProgramOfTheUser", Nobody,
                  AtTheTakersNumber::TheUsersProgramWithTheFileOpen, R::HeldByAnother},
        ReuseCase{"AnotherUsersKeeperTheNumberGivenToAThirdUser", Nobody, AtTheTakersNumber::AnotherUsersProgram,
                  R::HeldByOtherUser}),
    [](const auto &info) { return std::string(info.param.name); });

// Pins this thread, and the processes it starts from now on, to the processor it runs on, for
// as long as it lives: the system lists the locks taken on one processor newest first.
class OneProcessor
{
public:
    OneProcessor()
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        const int cpu = ::sched_getcpu();
        if (cpu >= 0)
            CPU_SET(cpu, &one);
        m_ok = cpu >= 0 && ::sched_getaffinity(0, sizeof m_before, &m_before) == 0
               && ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        if (m_ok)
            ::sched_setaffinity(0, sizeof m_before, &m_before);
    }
    bool ok() const { return m_ok; }

    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t m_before;
    bool m_ok = false;
};

struct KindCase
{
    const char *name;
    LockTaker::How::Kind kind;
    const char *listed; // the kind as the system's list of locks gives it
};

class ALockOfAnotherKind : public ::testing::TestWithParam<KindCase>
{
};

// With Varnolt running, a program of the user's ("backup", as a copying tool may) takes a read
// lock of another kind on the lock file, which the system then lists before Varnolt's own. It
// is not the lock that keeps a second copy out: the second start says that Varnolt is already
// running, naming no other program and not saying that it cannot tell.
TEST_P(ALockOfAnotherKind, IsNotTakenForTheLock)
{
    const KindCase c = GetParam();
    TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    const QString lock = SingleInstance::lockPath(paths);
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    ASSERT_FALSE(cat.isEmpty());
    const QByteArray backup = QFile::encodeName(home.root()) + "/backup";
    ASSERT_EQ(::symlink(QFile::encodeName(cat).constData(), backup.constData()), 0);

    ASSERT_FALSE(home.write(lock, {}).isEmpty());
    const OneProcessor pinned;
    ASSERT_TRUE(pinned.ok()) << std::strerror(errno);
    LockTaker varnolt(lock, {}); // this program, which counts as Varnolt
    ASSERT_TRUE(varnolt.ready());
    LockTaker reader(lock, {.exe = backup, .kind = c.kind});
    ASSERT_TRUE(reader.ready());
    const QList<test::ListedLock> listed = test::listedLocks(lock);
    ASSERT_EQ(listed.size(), 2);
    ASSERT_EQ(listed[0].kind.toStdString(), c.listed) << "the system does not list the read lock first";
    ASSERT_EQ(listed[1].pid, varnolt.pid());

    SingleInstance instance(paths);
    EXPECT_EQ(instance.acquire(), SingleInstance::Result::HeldByAnother);
    EXPECT_EQ(instance.heading().toStdString(), SingleInstance::AlreadyRunning.toStdString());
    EXPECT_EQ(instance.message().toStdString(), SingleInstance::AlreadyRunningMessage.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    , ALockOfAnotherKind,
    ::testing::Values(KindCase{"APosixReadLock", LockTaker::How::Kind::PosixRead, "POSIX"},
                      KindCase{"AnOpenFilesReadLock", LockTaker::How::Kind::OfdRead, "OFDLCK"}),
    [](const auto &info) { return std::string(info.param.name); });

// What stands on a file system that no longer answers (a FUSE daemon that stopped, a lost
// network share) while the lock is held, and whose.
enum class OnAStoppedMount {
    TheTakerHasOneOpen,        // another folder's "Varnolt.lock", open in the process the list
                               // of locks gives, which has handed the lock on
    ASearchedProcessHasOneOpen, // the taker has ended; a process of the user's has it open
    OneWhosePathCannotBeRead,  // as above, its path too long for its link to be read
    TheHoldersProgramFile,     // the holder runs a program file from there
};

struct StoppedCase
{
    const char *name;
    OnAStoppedMount what;
    SingleInstance::Result expected;
};

class StoppedFileSystem : public ::testing::TestWithParam<StoppedCase>
{
protected:
    void SetUp() override
    {
        for (const QString &folder : {share, mirrorAt, paths.dataFolder()})
            ASSERT_TRUE(QDir().mkpath(folder));
        mirror.emplace(share, mirrorAt);
        if (!mirror->unavailable().isEmpty())
            GTEST_SKIP() << mirror->unavailable().toStdString();
        ASSERT_TRUE(mirror->ready());
    }

    // The lock let go, and the buried file's folders moved back out of one another, so that
    // the home can be removed.
    void TearDown() override
    {
        if (kept >= 0)
            ::close(kept);
        for (int depth = Depth - 1; depth >= 0; --depth) {
            const QString outer = share + u'/' + buriedIn(depth);
            const QString inner = depth > 0 ? buriedIn(depth - 1) : QStringLiteral("b");
            if (QDir().rename(outer + u'/' + inner, share + u'/' + inner))
                QDir().rmdir(outer);
        }
    }

    static constexpr int Depth = 17;
    static QString buriedIn(int depth) { return QString(250, u'd') + QString::number(depth); }

    // Another folder's lock file on the mirror, open in this process (and so in the processes it
    // starts until they run another program). Where buried, its folders are then moved into
    // one another, each under a name of 250 characters, until its path is longer than a
    // link's reading can give (4,096 bytes).
    int openFar(bool buried) const
    {
        const QString name = QStringLiteral("Varnolt.lock");
        if (home.write(share + QStringLiteral("/b/") + name, {}).isEmpty())
            return -1;
        const int fd = ::open(QFile::encodeName(mirror->path(QStringLiteral("b/") + name)).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOCTTY);
        QString inner = QStringLiteral("b");
        for (int depth = 0; buried && fd >= 0 && depth < Depth; ++depth) {
            const QString outer = buriedIn(depth);
            if (!QDir().mkdir(mirror->path(outer))
                || !QDir().rename(mirror->path(inner), mirror->path(outer + u'/' + inner)))
                return -1;
            inner = outer;
        }
        return fd;
    }

    TempHome home;
    AppPaths paths = home.paths();
    QString lock = SingleInstance::lockPath(paths);
    QString share = home.root() + QStringLiteral("/share");
    QString mirrorAt = home.root() + QStringLiteral("/mirror");
    std::optional<test::FuseMirror> mirror;
    int kept = -1; // this process's descriptor of the lock file
};

// The search for the lock's holder looks at what the system's view of the processes says of a
// descriptor or a program file, and never asks the file system it lies on: a second start
// tells the user at once, as it does without that file system, and says the same.
TEST_P(StoppedFileSystem, NeverHoldsTheStart)
{
    const StoppedCase c = GetParam();
    std::optional<LockTaker> taker;
    if (c.what == OnAStoppedMount::TheHoldersProgramFile) {
        const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
        ASSERT_FALSE(cat.isEmpty());
        ASSERT_FALSE(home.write(lock, {}).isEmpty());
        ASSERT_TRUE(QFile::copy(cat, share + QStringLiteral("/backup")));
        ASSERT_EQ(::chmod(QFile::encodeName(share + QStringLiteral("/backup")).constData(), 0755), 0);
        taker.emplace(lock, LockTaker::How{.exe = QFile::encodeName(mirror->path(QStringLiteral("backup")))});
    } else {
        const int far = openFar(c.what == OnAStoppedMount::OneWhosePathCannotBeRead);
        ASSERT_GE(far, 0) << std::strerror(errno);
        if (c.what == OnAStoppedMount::OneWhosePathCannotBeRead) {
            char link[8192];
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(far);
            ASSERT_LT(::readlink(self.constData(), link, sizeof link), 0) << "its path can still be read";
            ASSERT_EQ(errno, ENAMETOOLONG);
        }
        // The lock is this process's, which the search passes over: it meets every other one.
        kept = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(kept, 0);
        taker.emplace(lock, LockTaker::How{.exe = {}, .handedOn = kept, .user = 0,
                                           .keptByChild = c.what != OnAStoppedMount::TheTakerHasOneOpen});
        ::close(far);
    }
    ASSERT_TRUE(taker->ready());
    ASSERT_TRUE(mirror->stop());

    SingleInstance instance(paths);
    SingleInstance::Result result = SingleInstance::Result::Acquired;
    EXPECT_TRUE(test::endsWithin(test::SystemViewBoundMs, [&] { result = instance.acquire(); },
                                 [&] { mirror->resume(); }))
        << "the start waited on a file system that does not answer";
    ASSERT_TRUE(mirror->resume()); // so that what has files there can close them and end
    EXPECT_EQ(result, c.expected);
    if (c.expected == SingleInstance::Result::HeldByOtherProgram) {
        EXPECT_TRUE(instance.message().startsWith(
            QStringLiteral("The program \u201Cbackup\u201D (process %1) holds the lock on \u201C%2\u201D")
                .arg(taker->holder())
                .arg(lock)))
            << instance.message().toStdString();
    } else {
        EXPECT_EQ(instance.heading().toStdString(), CannotTell.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    , StoppedFileSystem,
    ::testing::Values(
        StoppedCase{"TheTakerHasOneOpen", OnAStoppedMount::TheTakerHasOneOpen, R::HeldByAnother},
        StoppedCase{"ASearchedProcessHasOneOpen", OnAStoppedMount::ASearchedProcessHasOneOpen, R::HeldByAnother},
        StoppedCase{"OneWhosePathCannotBeRead", OnAStoppedMount::OneWhosePathCannotBeRead, R::HeldByAnother},
        StoppedCase{"TheHoldersProgramFile", OnAStoppedMount::TheHoldersProgramFile, R::HeldByOtherProgram}),
    [](const auto &info) { return std::string(info.param.name); });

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
