#include "core/platform/LockHolderSearch.h"

#include "support/LockTakers.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

using Leads = LockHolderSearch::Leads;

// The lock file on mount 29, inode 5678.
const LockHolderSearch::LockFile Local{29, 0xfe00, 5678, false};
const LockHolderSearch::LockFile OnNfs{29, 0x2b, 5678, true};
const LockHolderSearch::LockFile NoProc{std::nullopt, 0xfe00, 5678, false};

const char Flock[] = "lock:\t1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF\n";

struct EntryCase
{
    const char *name;
    QByteArray fdinfo; // a descriptor's entry in /proc/<pid>/fdinfo
    LockHolderSearch::LockFile file;
    Leads leads;
    bool holds;
};

class FdinfoEntry : public ::testing::TestWithParam<EntryCase>
{
};

// A descriptor is the lock file's only when its entry names the lock file's mount and inode;
// without an inode (kernels before 5.14), only following it tells, and only on the lock file's
// own mount. It holds the lock only with an flock: another program's read lock of another kind
// is no copy of Varnolt, except on NFS, which lists every flock as a lock of another kind.
TEST_P(FdinfoEntry, SaysWhereItLeadsAndWhatItHolds)
{
    const EntryCase c = GetParam();
    const LockHolderSearch::Entry entry = LockHolderSearch::readEntry(c.fdinfo, c.file);
    EXPECT_EQ(int(entry.leads), int(c.leads));
    EXPECT_EQ(entry.holds, c.holds);
}

QByteArray fdinfo(const char *mount, const char *inode, const QByteArray &locks = Flock)
{
    QByteArray text = "pos:\t0\nflags:\t0100002\n";
    if (mount)
        text += QByteArray("mnt_id:\t") + mount + '\n';
    if (inode)
        text += QByteArray("ino:\t") + inode + '\n';
    return text + locks;
}

INSTANTIATE_TEST_SUITE_P(
    , FdinfoEntry,
    ::testing::Values(
        EntryCase{"TheLockFileHoldingItsFlock", fdinfo("29", "5678"), Local, Leads::ToTheFile, true},
        EntryCase{"TheLockFileHoldingNothing", fdinfo("29", "5678", {}), Local, Leads::ToTheFile, false},
        EntryCase{"APosixReadLock", fdinfo("29", "5678", "lock:\t1: POSIX  ADVISORY  READ 99 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"AnOfdReadLock", fdinfo("29", "5678", "lock:\t1: OFDLCK ADVISORY  READ -1 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"ALease", fdinfo("29", "5678", "lock:\t1: LEASE  ACTIVE    READ 99 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"AnotherKindBesideTheFlock",
                  fdinfo("29", "5678", QByteArray("lock:\t1: POSIX  ADVISORY  READ 99 fe:00:5678 0 EOF\n") + Flock),
                  Local, Leads::ToTheFile, true},
        EntryCase{"AFlockOnNfsListedAsPosix", fdinfo("29", "5678", "lock:\t1: POSIX  ADVISORY  WRITE 99 00:2b:5678 0 EOF\n"),
                  OnNfs, Leads::ToTheFile, true},
        EntryCase{"TheSameInodeOnAnotherMount", fdinfo("31", "5678"), Local, Leads::Elsewhere, true},
        EntryCase{"AnotherInodeOnTheSameMount", fdinfo("29", "5679"), Local, Leads::Elsewhere, true},
        EntryCase{"NoInodeOnTheSameMount", fdinfo("29", nullptr), Local, Leads::Unknown, true},
        EntryCase{"NoInodeOnAnotherMount", fdinfo("31", nullptr), Local, Leads::Elsewhere, true},
        EntryCase{"NoMount", fdinfo(nullptr, "5678"), Local, Leads::Elsewhere, true},
        EntryCase{"TheLockFilesMountUnknown", fdinfo("29", "5678"), NoProc, Leads::Elsewhere, true},
        EntryCase{"NothingReadable", QByteArray(), Local, Leads::Elsewhere, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A search made where the system shows no process but the test's own, and among what.
struct Looked
{
    char failed[256] = {};    // what kept the search from being made; empty: nothing
    bool unavailable = false; // such a view cannot be had here, as failed says
    pid_t taker = 0;
    pid_t keeper = 0;
    qint64 listedBySystem = 0; // the taker the system's list of locks gives
    LockHolderSearch::Found found;
};
static_assert(std::is_trivially_copyable_v<Looked>, "sent whole through a pipe");

void say(Looked &looked, const char *what, int code)
{
    std::snprintf(looked.failed, sizeof looked.failed, "%s: %s", what, std::strerror(code));
}

// Runs look in a child that is the first process of a process namespace of its own, with that
// namespace's /proc mounted in a mount namespace of its own: the system shows it nothing but
// that child and what it starts, numbered 1, 2, 3, ... as they are made, whatever else runs on
// the machine. The child keeps no descriptor of the test's but the one it reports on.
Looked lookAlone(const std::function<Looked()> &look)
{
    Looked looked;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        say(looked, "pipe", errno);
        return looked;
    }
    const pid_t outer = ::fork();
    if (outer == 0) {
        ::close(report[0]);
        // The new process namespace is the next child's, which is its first process.
        Looked child;
        if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) {
            child.unavailable = true;
            say(child, "no process namespace of the test's own", errno);
        } else if (const pid_t first = ::fork(); first == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // its end ends every process in the namespace
            if (::dup2(report[1], 3) < 0 || ::close_range(4, ~0U, 0) != 0) {
                say(child, "closing the test's descriptors", errno);
            } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                       // private first: the machine's /proc stays as it is
                       || ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                                  nullptr) != 0) {
                child.unavailable = true;
                say(child, "no /proc of the test's own", errno);
            } else {
                child = look();
            }
            ::_exit(::write(3, &child, sizeof child) == sizeof child ? 0 : 1);
        } else if (first < 0) {
            say(child, "fork", errno);
        } else {
            ::close(report[1]);
            int status = 0;
            while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::_exit(::write(report[1], &child, sizeof child) == sizeof child ? 0 : 1);
    }
    ::close(report[1]);
    if (outer < 0) {
        say(looked, "fork", errno);
    } else {
        pollfd ready = {report[0], POLLIN, 0};
        if (::poll(&ready, 1, test::SystemViewBoundMs) != 1
            || ::read(report[0], &looked, sizeof looked) != sizeof looked)
            std::snprintf(looked.failed, sizeof looked.failed, "the search never ended");
        test::awaitExit(outer);
    }
    ::close(report[0]);
    return looked;
}

// The search's budget, and the descriptors the taker keeps open: one read of the taker fits
// the budget with room to spare for the keeper, and two do not.
constexpr int Budget = 900;
constexpr int TakersDescriptors = 600;

// The lock file held by a keeper that the taker forked, the taker running on with its
// descriptors but without the lock; then the search, with the budget given.
Looked searchBesideATakerThatRunsOn(const QString &lock, int budget)
{
    Looked looked;
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    test::LockTaker taker(lock, {.exe = {}, .handedOn = -1, .user = 0, .keptByChild = true,
                                 .takerRunsOnWith = TakersDescriptors});
    if (const ::testing::AssertionResult ready = taker.ready(); !ready) {
        std::snprintf(looked.failed, sizeof looked.failed, "%s", ready.message());
        return looked;
    }
    looked.taker = taker.pid();
    looked.keeper = taker.holder();
    looked.listedBySystem = test::listedHolder(lock);
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        say(looked, "the lock file", errno);
        return looked;
    }
    const LockHolderSearch search(LockHolderSearch::lockFile(fd), budget);
    ::close(fd);
    looked.found = search.find();
    return looked;
}

struct BudgetCase
{
    const char *name;
    int budget;
    bool keeperNamed;
};

void PrintTo(const BudgetCase &row, std::ostream *os)
{
    *os << row.name;
}

class TakerThatRunsOn : public ::testing::TestWithParam<BudgetCase>
{
};

// The list of locks names the process that took the lock, which may have handed it to a child
// of its own (the keeper, whose number comes after its own) and run on with many descriptors
// open. Once read, it is passed over in the walk over the user's processes: a budget that one
// read of it fits finds the keeper. One that not even that read fits names nobody and says the
// search did not see every process. Searched where the system shows only the test's processes,
// so that what else runs on the machine spends nothing of the budget.
TEST_P(TakerThatRunsOn, IsReadOnceWithinTheBudget)
{
    const BudgetCase c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "a process namespace with a /proc of its own takes root to make";
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_max < rlim_t(TakersDescriptors + 64))
        GTEST_SKIP() << "the taker keeps " << TakersDescriptors << " descriptors open; the hard "
                     << "limit on open files here is " << limit.rlim_max;
    test::TempHome home;
    const QString lock = home.write(QStringLiteral("Varnolt.lock"), {});
    ASSERT_FALSE(lock.isEmpty());

    const Looked looked = lookAlone([&] { return searchBesideATakerThatRunsOn(lock, c.budget); });
    if (looked.unavailable)
        GTEST_SKIP() << looked.failed;
    ASSERT_STREQ(looked.failed, "");
    ASSERT_EQ(looked.listedBySystem, looked.taker) << "the system does not name the taker";
    ASSERT_GT(looked.keeper, looked.taker) << "the keeper's number does not come after the taker's";
    EXPECT_EQ(looked.found.listed, looked.taker);
    EXPECT_EQ(looked.found.holder, c.keeperNamed ? looked.keeper : 0)
        << "the taker is process " << looked.taker << ", its keeper " << looked.keeper;
    if (!c.keeperNamed) {
        EXPECT_FALSE(looked.found.complete);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , TakerThatRunsOn,
    ::testing::Values(BudgetCase{"OneReadOfItFits", Budget, true},
                      BudgetCase{"NotOneReadOfItFits", TakersDescriptors / 2, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
