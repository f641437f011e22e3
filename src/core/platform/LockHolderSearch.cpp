#include "core/platform/LockHolderSearch.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace varnolt {

namespace {

// The whole look has one budget, in steps of what one descriptor costs: its entry in the fd
// folder, its link read and the name test, 4 to 6 µs of the processor here on a busy machine.
// A process (its entry in /proc, its fd folder opened) costs ProcessSteps, and a descriptor's
// fdinfo entry read EntrySteps more, as they cost that much, so that no mix of them takes
// longer: 40,000 steps, a quarter of a second at most.
constexpr int ProcessSteps = 3;
constexpr int EntrySteps = 4;

// What a descriptor's entry in /proc/<pid>/fdinfo gives ("mnt_id:\t29", "ino:\t5678",
// "lock:\t1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; kernels before 5.14 give no ino).
struct FdInfo
{
    std::optional<qint64> mount;
    std::optional<quint64> inode;
    QList<QByteArray> lockKinds; // FLOCK, POSIX, OFDLCK, LEASE, ...
};

FdInfo parseFdInfo(const QByteArray &text)
{
    FdInfo info;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 1).simplified();
        bool number = false;
        if (key == "mnt_id") {
            const qint64 id = value.toLongLong(&number);
            if (number)
                info.mount = id;
        } else if (key == "ino") {
            const quint64 inode = value.toULongLong(&number);
            if (number)
                info.inode = inode;
        } else if (key == "lock") {
            // The number in the line is the taker's, which may be stale: the kind is what counts.
            const QList<QByteArray> fields = value.split(' ');
            if (fields.size() >= 2)
                info.lockKinds << fields[1];
        }
    }
    return info;
}

// An entry of a /proc folder, read whole; empty with *error set when it cannot be opened.
QByteArray readProcEntry(int folder, const char *name, int *error)
{
    const int entry = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    *error = entry < 0 ? errno : 0;
    QByteArray text;
    if (entry < 0)
        return text;
    char buffer[4096];
    for (ssize_t got; text.size() < 65536 && (got = ::read(entry, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, got);
    }
    ::close(entry);
    return text;
}

bool closedToUs(int code)
{
    return code == EACCES || code == EPERM;
}

} // namespace

LockHolderSearch::LockFile LockHolderSearch::lockFile(int fd)
{
    LockFile file;
    struct stat info;
    if (::fstat(fd, &info) == 0) {
        file.device = info.st_dev;
        file.inode = info.st_ino;
    }
    const int own = ::open("/proc/self/fdinfo", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own >= 0) {
        int error = 0;
        const QByteArray entry = readProcEntry(own, QByteArray::number(fd).constData(), &error);
        file.mount = parseFdInfo(entry).mount;
        ::close(own);
    }
    struct statfs system;
    file.anyKind = ::fstatfs(fd, &system) == 0 && system.f_type == NFS_SUPER_MAGIC;
    return file;
}

LockHolderSearch::LockHolderSearch(const LockFile &file, int mostSteps)
    : m_file(file)
    , m_mostSteps(mostSteps)
{
}

LockHolderSearch::Entry LockHolderSearch::readEntry(const QByteArray &fdinfo, const LockFile &file)
{
    const FdInfo info = parseFdInfo(fdinfo);
    Entry entry;
    if (!info.mount || !file.mount || *info.mount != *file.mount)
        entry.leads = Leads::Elsewhere;
    else if (!info.inode)
        entry.leads = Leads::Unknown;
    else
        entry.leads = *info.inode == file.inode ? Leads::ToTheFile : Leads::Elsewhere;
    for (const QByteArray &kind : info.lockKinds)
        entry.holds = entry.holds || file.anyKind || kind == "FLOCK";
    return entry;
}

// The process the system's list of locks gives for the file ("1: FLOCK  ADVISORY  WRITE 1234
// fe:00:5678 0 EOF", the device's numbers in hex): the first that holds a lock of Varnolt's
// kind. 0 when it lists none: a holder on another machine of a shared home, or no /proc.
qint64 LockHolderSearch::listedTaker() const
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray id = QByteArray::number(major(m_file.device), 16).rightJustified(2, '0') + ':'
                          + QByteArray::number(minor(m_file.device), 16).rightJustified(2, '0')
                          + ':' + QByteArray::number(m_file.inode);
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // Waiting requests ("->") hold nothing.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] != "->" && fields[5] == id
            && (m_file.anyKind || fields[1] == "FLOCK"))
            return fields[4].toLongLong();
    }
    return 0;
}

// Whether the descriptor fd (in the folders fdinfo and fds of one process) holds the lock: its
// fdinfo entry says so, and that it leads to the lock file. It is followed to its file only on
// a kernel that gives no inode, and then only on the lock file's own mount, which has just
// answered this process.
LockHolderSearch::Holds LockHolderSearch::entryHolds(int fdinfo, int fds, const char *fd) const
{
    int error = 0;
    const QByteArray text = readProcEntry(fdinfo, fd, &error);
    if (error != 0)
        return closedToUs(error) ? Holds::Unreadable : Holds::Nothing;
    const Entry entry = readEntry(text, m_file);
    if (!entry.holds || entry.leads == Leads::Elsewhere)
        return Holds::Nothing;
    if (entry.leads == Leads::Unknown) {
        struct stat target;
        if (::fstatat(fds, fd, &target, 0) != 0)
            return closedToUs(errno) ? Holds::Unreadable : Holds::Nothing;
        if (target.st_dev != m_file.device || target.st_ino != m_file.inode)
            return Holds::Nothing;
    }
    return Holds::Lock;
}

// Whether one of the process's descriptors holds the lock. Another user's descriptors are
// closed to us. Takes what it looks at from steps, and stops when they are spent.
LockHolderSearch::Holds LockHolderSearch::holdsLock(qint64 pid, int &steps) const
{
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    DIR *fds = ::opendir(QByteArray(proc + "/fd").constData());
    if (!fds)
        return closedToUs(errno) ? Holds::Unreadable : Holds::Nothing;
    Holds found = Holds::Nothing;
    int fdinfo = -1;
    while (const dirent *entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        if (--steps < 0)
            break;
        // Reading the link asks no file system. One that cannot be read is not looked at
        // further: where it leads is not ours to see (root without the right to look into
        // other users' processes, as in a container), its path is too long to give, or it was
        // closed since the list was read.
        char link[4096];
        const ssize_t length = ::readlinkat(::dirfd(fds), entry->d_name, link, sizeof link - 1);
        if (length < 0) {
            if (closedToUs(errno))
                found = Holds::Unreadable;
            continue;
        }
        link[length] = '\0';
        if (!std::strstr(link, "/Varnolt.lock"))
            continue;
        steps -= EntrySteps;
        if (fdinfo < 0)
            fdinfo = ::open(QByteArray(proc + "/fdinfo").constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const Holds holds =
            fdinfo >= 0 ? entryHolds(fdinfo, ::dirfd(fds), entry->d_name) : Holds::Unreadable;
        if (holds == Holds::Lock) {
            found = Holds::Lock;
            break;
        }
        if (holds == Holds::Unreadable)
            found = Holds::Unreadable;
    }
    if (fdinfo >= 0)
        ::close(fdinfo);
    ::closedir(fds);
    return found;
}

LockHolderSearch::Found LockHolderSearch::find() const
{
    Found found;
    found.listed = listedTaker();
    if (found.listed <= 0)
        return found;
    int steps = m_mostSteps - ProcessSteps;
    const Holds listed = holdsLock(found.listed, steps);
    if (listed == Holds::Lock) {
        found.holder = found.listed;
        return found;
    }
    found.listedClosed = listed == Holds::Unreadable;

    // The user's own processes but this one and the listed one, which has been read: a taker
    // running on with many descriptors would otherwise spend the budget twice. Other users'
    // are closed to us.
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return found;
    const uid_t me = ::geteuid();
    const qint64 self = ::getpid();
    while (steps >= 0) {
        const dirent *entry = ::readdir(proc);
        if (!entry) {
            found.complete = true;
            break;
        }
        bool number = false;
        const qint64 pid = QByteArray(entry->d_name).toLongLong(&number);
        if (!number || pid <= 0 || pid == self || pid == found.listed)
            continue;
        steps -= ProcessSteps;
        struct stat owner;
        if (::fstatat(::dirfd(proc), entry->d_name, &owner, 0) != 0 || owner.st_uid != me)
            continue;
        if (holdsLock(pid, steps) == Holds::Lock) {
            found.holder = pid;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace varnolt
