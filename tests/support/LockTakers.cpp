#include "support/LockTakers.h"

#include "support/SystemView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/sched.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::test {

namespace {

// What a child tells the test once it runs as it was told: 0 or the errno of what failed, and
// the process that holds the lock.
struct Status
{
    int code = 0;
    pid_t holder = 0;
};

void report(int fd, const Status &status)
{
    if (::write(fd, &status, sizeof status) != sizeof status)
        ::_exit(2);
}

[[noreturn]] void failed(int fd)
{
    report(fd, {errno ? errno : EINVAL, 0});
    ::_exit(1);
}

// Takes the lock of that kind on the open file without waiting.
bool takeLock(int fd, LockTaker::How::Kind kind)
{
    if (kind == LockTaker::How::Kind::Flock)
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    struct flock range = {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET; // from the start to the end, however long the file grows
    return ::fcntl(fd, kind == LockTaker::How::Kind::OfdRead ? F_OFD_SETLK : F_SETLK, &range) == 0;
}

// Opens path read-only, without O_CLOEXEC: the file stays open in what the child runs. At a
// descriptor above the standard three, which the child may give other files.
int openKept(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_NOCTTY);
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// Opens count more descriptors, of /dev/null.
bool openMore(int count)
{
    if (count == 0)
        return true;
    const int null = ::open("/dev/null", O_RDONLY | O_NOCTTY);
    for (int more = 1; null >= 0 && more < count; ++more) {
        if (::fcntl(null, F_DUPFD, 0) < 0)
            return false;
    }
    return null >= 0;
}

// Runs exe reading the pipe, or stays this program until the pipe ends.
[[noreturn]] void runUntilReleased(int release, const QByteArray &exe)
{
    if (!exe.isEmpty()) {
        if (::dup2(release, STDIN_FILENO) < 0)
            ::_exit(1);
        ::execl(exe.constData(), exe.constData(), static_cast<char *>(nullptr));
        ::_exit(1); // ready() tells: the name never changes
    }
    char byte;
    while (::read(release, &byte, 1) != 0 && errno == EINTR) {
    }
    ::_exit(0);
}

::testing::AssertionResult readStatus(int fd, Status &status)
{
    pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, SystemViewBoundMs) != 1
        || ::read(fd, &status, sizeof status) != sizeof status)
        return ::testing::AssertionFailure() << "the child never said it runs";
    if (status.code != 0)
        return ::testing::AssertionFailure() << "the child failed: " << std::strerror(status.code);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult runsAs(pid_t pid, const QByteArray &exe)
{
    if (exe.isEmpty())
        return ::testing::AssertionSuccess();
    // Its name is set after it has begun to run the file.
    const QByteArray name = exe.mid(exe.lastIndexOf('/') + 1).left(15) + '\n';
    if (awaitView([&] { return commOf(pid); }, name) != name)
        return ::testing::AssertionFailure() << "the child never ran " << exe.constData();
    return ::testing::AssertionSuccess();
}

// Whether no process runs at that number (one that has ended and waits to be reaped counts as
// gone: it holds no files).
bool gone(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const char state = processState(pid);
    return state == 0 || state == 'Z';
}

const char LastPid[] = "/proc/sys/kernel/ns_last_pid";

// Whether this process runs no other thread.
bool alone()
{
    QFile status(QStringLiteral("/proc/self/status"));
    return status.open(QIODevice::ReadOnly) && status.readAll().contains("\nThreads:\t1\n");
}

// A child at the number wanted, which the system gives to it alone (clone3's set_tid, root's
// since Linux 5.5), so that no other program's fork can take the number in between. Only where
// this process runs no other thread: the child skips what the C library does at a fork, which
// matters only for other threads' locks and lists. -1 with errno: EEXIST while a process runs at
// the number; else the number cannot be chosen so here.
pid_t forkAt(pid_t wanted)
{
    if (!alone()) {
        errno = ENOSYS;
        return -1;
    }
    clone_args args = {};
    args.exit_signal = SIGCHLD;
    args.set_tid = quint64(quintptr(&wanted));
    args.set_tid_size = 1;
    return pid_t(::syscall(SYS_clone3, &args, sizeof args));
}

} // namespace

// Dumpable again as another user, as a program that user started would be; the switch made it
// not, and its /proc entry root's. A user looks into their own programs only where the system
// allows it: to a process with every right the other one has.
bool becomeUser(uid_t user)
{
    if (user != 0)
        return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0
               && ::prctl(PR_SET_DUMPABLE, 1) == 0;
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[2] = {};
    if (::syscall(SYS_capget, &header, rights) != 0)
        return false;
    for (const int right : WithoutRights::ofAUser()) {
        if (::prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0)
            return false;
        const unsigned bit = 1u << (right % 32);
        rights[right / 32].effective &= ~bit;
        rights[right / 32].permitted &= ~bit;
        rights[right / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, rights) == 0;
}

::testing::AssertionResult leaveOpenToOthers(const QString &lock, const QString &root)
{
    const QByteArray name = QFile::encodeName(lock);
    const int fd = QDir().mkpath(QFileInfo(lock).path())
                       ? ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)
                       : -1;
    if (fd < 0 || ::close(fd) != 0 || ::chmod(name.constData(), 0644) != 0)
        return ::testing::AssertionFailure() << name.constData() << ": " << std::strerror(errno);
    for (QString folder = QFileInfo(lock).path(); folder.startsWith(root);
         folder = QFileInfo(folder).path()) {
        if (::chmod(QFile::encodeName(folder).constData(), 0711) != 0)
            return ::testing::AssertionFailure() << folder.toStdString() << ": "
                                                 << std::strerror(errno);
    }
    return ::testing::AssertionSuccess();
}

QList<ListedLock> listedLocks(const QString &lock)
{
    QList<ListedLock> listed;
    struct stat info = {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(lock).constData(), &info) != 0
        || !locks.open(QIODevice::ReadOnly))
        return listed;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiting requests ("->") hold nothing
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->")
            continue;
        const QList<QByteArray> id = fields[5].split(':');
        if (id.size() == 3 && id[0].toUInt(nullptr, 16) == major(info.st_dev)
            && id[1].toUInt(nullptr, 16) == minor(info.st_dev)
            && id[2].toULongLong() == info.st_ino)
            listed.append({fields[1], fields[4].toLongLong()});
    }
    return listed;
}

qint64 listedHolder(const QString &lock)
{
    for (const ListedLock &listed : listedLocks(lock))
        if (listed.kind == "FLOCK")
            return listed.pid;
    return 0;
}

QByteArray commOf(pid_t pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll() : QByteArray();
}

LockTaker::LockTaker(const QString &lock, const How &how)
    : m_exe(how.exe)
    , m_keptByChild(how.keptByChild)
    , m_takerRunsOn(how.keptByChild && how.takerRunsOnWith >= 0)
{
    if (::pipe2(m_release, O_CLOEXEC) != 0 || ::pipe2(m_status, O_CLOEXEC) != 0)
        return;
    const QByteArray path = QFile::encodeName(lock);
    m_pid = ::fork();
    if (m_pid == 0)
        child(path.constData(), how); // never returns
    ::close(m_release[0]);
    ::close(m_status[1]);
}

LockTaker::~LockTaker()
{
    ::close(m_release[1]); // the holder reads the end of the pipe, and ends
    ::close(m_status[0]);
    if (m_pid <= 0)
        return;
    if (!m_reaped)
        awaitExit(m_pid);
    // A keeper is no child of the test's: it is waited for until it has ended.
    if (m_keptByChild && m_holder > 0 && !awaitView([&] { return gone(m_holder); }))
        ::kill(m_holder, SIGKILL);
}

::testing::AssertionResult LockTaker::ready()
{
    if (m_pid <= 0)
        return ::testing::AssertionFailure() << "no child: " << std::strerror(errno);
    Status status;
    if (const auto told = readStatus(m_status[0], status); !told)
        return told;
    m_holder = status.holder;
    if (m_keptByChild && !m_takerRunsOn) {
        int code = 0;
        if (!awaitView([&] { return ::waitpid(m_pid, &code, WNOHANG) == m_pid; }))
            return ::testing::AssertionFailure() << "the taker never ended";
        m_reaped = true;
    }
    return runsAs(m_holder, m_exe);
}

void LockTaker::child(const char *path, const How &how)
{
    ::close(m_release[1]);
    ::close(m_status[0]);
    if (!becomeUser(how.user))
        fail();
    const int fd = how.handedOn >= 0 ? how.handedOn : openKept(path);
    if (fd < 0 || !takeLock(fd, how.kind))
        fail();
    if (how.handedOn >= 0)
        ::close(fd);
    if (m_exe.isEmpty()) // named before the test is told, which may look at once
        ::prctl(PR_SET_NAME, "lock-taker");
    if (how.keptByChild) {
        const pid_t keeper = ::fork();
        if (keeper < 0)
            fail();
        if (keeper > 0) {
            // A taker that runs on holds nothing of the lock itself.
            if (m_takerRunsOn
                && ((how.handedOn < 0 && ::close(fd) != 0) || !openMore(how.takerRunsOnWith)))
                fail();
            report(m_status[1], {0, keeper});
            if (m_takerRunsOn)
                run();
            ::_exit(0);
        }
        ::close(m_status[1]);
        run();
    }
    report(m_status[1], {0, ::getpid()});
    run();
}

void LockTaker::run()
{
    runUntilReleased(m_release[0], m_exe);
}

void LockTaker::fail()
{
    failed(m_status[1]);
}

FlockHolder::FlockHolder(const QString &lock)
    : m_lock(lock)
{
    m_flock.start(QStringLiteral("flock"), {QStringLiteral("--close"), lock, QStringLiteral("cat")});
}

FlockHolder::~FlockHolder()
{
    if (m_flock.state() != QProcess::NotRunning && !release()) {
        m_flock.kill();
        m_flock.waitForFinished(SystemViewBoundMs);
    }
}

::testing::AssertionResult FlockHolder::ready()
{
    if (!m_flock.waitForStarted(SystemViewBoundMs))
        return ::testing::AssertionFailure()
               << "flock(1) of util-linux is needed: " << m_flock.errorString().toStdString();
    if (awaitView([&] { return listedHolder(m_lock); }, pid()) != pid())
        return ::testing::AssertionFailure() << "flock(1) never took the lock";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FlockHolder::release()
{
    m_flock.closeWriteChannel(); // cat ends, and flock(1) with it
    if (!m_flock.waitForFinished(SystemViewBoundMs) && m_flock.state() != QProcess::NotRunning)
        return ::testing::AssertionFailure() << "flock(1) did not end";
    return ::testing::AssertionSuccess();
}

QString ProcessAt::unavailable()
{
    if (::geteuid() != 0)
        return QStringLiteral("giving a process a chosen number takes root");
    if (::access(LastPid, W_OK) != 0)
        return QStringLiteral("%1 cannot be written: %2")
            .arg(QLatin1StringView(LastPid), QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

ProcessAt::ProcessAt(pid_t wanted, const How &how)
    : m_exe(how.exe)
    , m_wanted(wanted)
{
    m_error = unavailable();
    if (!m_error.isEmpty())
        return;
    if (::pipe2(m_release, O_CLOEXEC) != 0 || ::pipe2(m_status, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QByteArray path = QFile::encodeName(how.openFile);
    const int lastPid = ::open(LastPid, O_WRONLY | O_CLOEXEC);
    const QByteArray before = QByteArray::number(wanted - 1);
    // Tried until the number is the child's or something fails.
    const bool given = lastPid >= 0 && awaitView([&] {
        if (!gone(wanted)) // another program's process has it: it is free again once that ends
            return false;
        pid_t child = forkAt(wanted);
        if (child < 0 && errno == EEXIST)
            return false;
        if (child < 0) {
            // The number set as the one given last, and the fork at once: a fork of another
            // program's may take it in between.
            if (::pwrite(lastPid, before.constData(), size_t(before.size()), 0) != before.size()) {
                m_error = QString::fromLocal8Bit(std::strerror(errno));
                return true;
            }
            child = ::fork();
        }
        if (child == 0) {
            if (::getpid() != wanted)
                ::_exit(0);
            ::close(m_release[1]);
            ::close(m_status[0]);
            if (!becomeUser(how.user))
                failed(m_status[1]);
            // Open, never locked; kept open in what it runs.
            if (!path.isEmpty() && openKept(path.constData()) < 0)
                failed(m_status[1]);
            if (m_exe.isEmpty())
                ::prctl(PR_SET_NAME, "lock-reader");
            report(m_status[1], {0, ::getpid()});
            runUntilReleased(m_release[0], m_exe);
        }
        if (child < 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else if (child == wanted)
            m_pid = child;
        else
            awaitExit(child);
        return m_pid > 0 || !m_error.isEmpty();
    });
    if (lastPid >= 0 && !given)
        m_error = QStringLiteral("process %1 was never free to be given again").arg(wanted);
    if (lastPid >= 0)
        ::close(lastPid);
    else if (m_error.isEmpty())
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    ::close(m_release[0]);
    ::close(m_status[1]);
}

ProcessAt::~ProcessAt()
{
    ::close(m_release[1]);
    ::close(m_status[0]);
    if (m_pid > 0)
        awaitExit(m_pid);
}

::testing::AssertionResult ProcessAt::ready() const
{
    if (!m_error.isEmpty() || m_pid <= 0)
        return ::testing::AssertionFailure() << "no process at " << m_wanted << ": "
                                             << m_error.toStdString();
    Status status;
    if (const auto told = readStatus(m_status[0], status); !told)
        return told;
    return runsAs(m_pid, m_exe);
}

WithoutRights::WithoutRights(const std::vector<int> &rights)
{
    m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
    __user_cap_data_struct fewer[2] = {m_saved[0], m_saved[1]};
    for (const int right : rights)
        fewer[right / 32].effective &= ~(1u << (right % 32));
    m_ok = m_ok && ::syscall(SYS_capset, &m_header, fewer) == 0;
}

WithoutRights::~WithoutRights()
{
    ::syscall(SYS_capset, &m_header, m_saved);
}

std::vector<int> WithoutRights::ofAUser()
{
    return {CAP_SYS_PTRACE, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
}

} // namespace varnolt::test
