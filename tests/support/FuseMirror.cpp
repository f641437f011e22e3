/*
 * Sets up a bindfs mirror of a folder inside a private mount namespace held by a forked process,
 * so a test can stop and resume the FUSE daemon. That process mounts the mirror, sends a Reply
 * over a status pipe, then blocks on the release pipe until the destructor closes its write end. A
 * failure the system imposes goes to m_unavailable and any other to m_error; only full success
 * sets m_daemon.
 */
#include "support/FuseMirror.h"

#include "support/LockTakers.h"
#include "support/SystemView.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::test {

namespace {

// What the namespace's process tells the test: the daemon, or why there is none.
struct Reply
{
    int refused = 0; // the errno of a mount namespace or mount the system refused
    int failed = 0;  // the errno of anything else that failed, or -1: bindfs ended
    pid_t daemon = 0;
};

void tell(int fd, const Reply &reply)
{
    if (::write(fd, &reply, sizeof reply) != sizeof reply)
        ::_exit(2);
}

bool mountedAt(const char *folder, dev_t before)
{
    struct stat now;
    // A mount shows as a change in the folder's device number, compared with the one taken before
    // bindfs ran.
    return ::stat(folder, &now) == 0 && now.st_dev != before;
}

// The namespace's process: mounts the mirror, tells the test, and keeps the namespace until
// release ends; then lets the daemon go on and ends it.
[[noreturn]] void keepMirror(const QByteArray &bindfs, const QByteArray &source,
                             const QByteArray &mirror, int release, int status)
{
    // Making every mount private keeps the mirror's mount from propagating to the namespace the
    // test runs in.
    if (::unshare(CLONE_NEWNS) != 0
        || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        tell(status, {errno, 0, 0});
        ::_exit(1);
    }
    struct stat before;
    if (::stat(mirror.constData(), &before) != 0) {
        tell(status, {0, errno, 0});
        ::_exit(1);
    }
    const pid_t daemon = ::fork();
    // PR_SET_PDEATHSIG kills bindfs if the namespace process dies first; -f keeps it in the
    // foreground, so this pid stays the daemon.
    if (daemon == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execl(bindfs.constData(), "bindfs", "-f", "-o",
                "attr_timeout=0,entry_timeout=0,negative_timeout=0", source.constData(),
                mirror.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // Waits until the folder's device changes or the daemon has exited; the mount is checked again
    // afterwards, since an early exit also ends the wait.
    const bool mounted = daemon > 0 && awaitView([&] {
        return mountedAt(mirror.constData(), before.st_dev)
               || ::waitpid(daemon, nullptr, WNOHANG) != 0;
    });
    if (!mounted || !mountedAt(mirror.constData(), before.st_dev) || !becomeUser(0)) {
        tell(status, {0, daemon > 0 ? -1 : errno, 0});
        ::_exit(1);
    }
    tell(status, {0, 0, daemon});
    char byte;
    // read returns 0 only once every write end is closed, which the destructor does; interrupted
    // reads retry.
    while (::read(release, &byte, 1) != 0 && errno == EINTR) {
    }
    ::kill(daemon, SIGCONT);
    ::kill(daemon, SIGTERM);
    // SIGCONT goes first so that a daemon left stopped can act on SIGTERM; the daemon is awaited
    // before this process ends.
    awaitExit(daemon);
    ::_exit(0);
}

} // namespace

FuseMirror::FuseMirror(const QString &source, const QString &mirror)
    : m_mirror(mirror)
{
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty()) {
        m_unavailable = QStringLiteral("bindfs is not installed");
        return;
    }
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        m_unavailable = QStringLiteral("/dev/fuse cannot be opened: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    ::close(fuse);
    int status[2] = {-1, -1};
    // O_CLOEXEC keeps these pipe ends out of bindfs, so only the two processes that own them hold
    // them open.
    if (::pipe2(m_release, O_CLOEXEC) != 0 || ::pipe2(status, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QByteArray program = QFile::encodeName(bindfs);
    const QByteArray from = QFile::encodeName(source);
    const QByteArray at = QFile::encodeName(mirror);
    m_pid = ::fork();
    // The child closes the ends it does not use; a write end of the release pipe left open here
    // would keep its read from ever returning 0.
    if (m_pid == 0) {
        ::close(m_release[1]);
        ::close(status[0]);
        keepMirror(program, from, at, m_release[0], status[1]);
    }
    ::close(m_release[0]);
    ::close(status[1]);
    Reply reply;
    pollfd told = {status[0], POLLIN, 0};
    // Waits at most SystemViewBoundMs for the Reply; a refused namespace or mount means the system
    // offers none, and any other failure is an error.
    if (m_pid < 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    else if (::poll(&told, 1, SystemViewBoundMs) != 1
             || ::read(status[0], &reply, sizeof reply) != sizeof reply)
        m_error = QStringLiteral("the mirror's process never said it runs");
    else if (reply.refused != 0)
        m_unavailable = QStringLiteral("no mount namespace or mount here: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(reply.refused)));
    else if (reply.failed == -1)
        m_error = QStringLiteral("bindfs did not mount the mirror");
    else if (reply.failed != 0)
        m_error = QString::fromLocal8Bit(std::strerror(reply.failed));
    else
        m_daemon = reply.daemon;
    ::close(status[0]);
}

FuseMirror::~FuseMirror()
{
    ::close(m_release[1]); // the namespace's process lets the daemon go on, ends it and ends
    if (m_pid > 0)
        awaitExit(m_pid);
}

::testing::AssertionResult FuseMirror::ready() const
{
    if (m_daemon <= 0)
        return ::testing::AssertionFailure() << "no mirror: " << m_error.toStdString()
                                             << m_unavailable.toStdString();
    return ::testing::AssertionSuccess();
}

QString FuseMirror::path(const QString &name) const
{
    // Reached through the namespace process's root: pid 4321, mirror "/tmp/m" and name "a.txt"
    // give "/proc/4321/root/tmp/m/a.txt".
    return QStringLiteral("/proc/%1/root%2/%3").arg(m_pid).arg(m_mirror, name);
}

bool FuseMirror::stop() const
{
    // Stopped for certain before the test asks anything of the file system.
    return m_daemon > 0 && ::kill(m_daemon, SIGSTOP) == 0
           && awaitView([&] { return processState(m_daemon) == 'T'; });
}

bool FuseMirror::resume() const
{
    return m_daemon > 0 && ::kill(m_daemon, SIGCONT) == 0;
}

} // namespace varnolt::test
