#include "core/platform/SingleInstance.h"

#include "core/platform/AppPaths.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextCut.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace varnolt {

const QString SingleInstance::AlreadyRunning = QStringLiteral("Varnolt is already running.");
const QString SingleInstance::AlreadyRunningMessage = QStringLiteral(
    "Only one copy can run at a time, so that neither copy writes over what the other saves; "
    "use the window that is open already. This copy quits now.");

namespace {

const QString UndecidedHeading =
    QStringLiteral("Varnolt cannot tell whether another copy of it is running.");

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Whether a character is one that a reader cannot see or that moves what is around it: a
// control, a format character (the direction marks among them), a line or paragraph separator,
// or what no font draws.
bool unseen(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return QChar::isNonCharacter(c);
    }
}

// The path as one word for the shell, whatever it holds, shown on its own and copied whole. In
// single quotes; an unseen character would hide in the shown command or turn it around, so it
// stands apart as the octal escapes of its bytes, $'\342\200\256' (as GNU ls's shell-escape
// quoting writes it), which bash, zsh and ksh read back as those bytes. dash has no $'...'.
QString shellWord(const QString &path)
{
    QString word;
    QString plain;
    QByteArray bytes; // of unseen characters
    const auto endPlain = [&] {
        if (!plain.isEmpty())
            word += u'\'' + plain.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        plain.clear();
    };
    const auto endBytes = [&] {
        if (bytes.isEmpty())
            return;
        word += QStringLiteral("$'");
        for (const char byte : std::as_const(bytes))
            word += QStringLiteral("\\%1").arg(uint(quint8(byte)), 3, 8, QLatin1Char('0'));
        word += u'\'';
        bytes.clear();
    };
    for (const char32_t c : path.toUcs4()) {
        if (unseen(c)) {
            endPlain();
            bytes += QFile::encodeName(QString::fromUcs4(&c, 1));
        } else {
            endBytes();
            plain += QString::fromUcs4(&c, 1);
        }
    }
    endPlain();
    endBytes();
    return word.isEmpty() ? QStringLiteral("''") : word;
}

// What stands at the lock's name when it is not a regular file, as the message names it.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

QString notAFile(mode_t mode)
{
    return QStringLiteral("is %1, not a file").arg(kindOf(mode));
}

bool noLocksHere(int code)
{
    return code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL;
}

// The process that holds a lock on the file, as the system's list of locks gives it
// ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF", the device's numbers in hex); 0 when
// it lists none: a holder on another machine of a shared home, or no /proc.
qint64 lockHolder(const struct stat &file)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray id = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':'
                          + QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':'
                          + QByteArray::number(quint64(file.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // Waiting requests ("->") hold nothing.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] != "->" && fields[5] == id)
            return fields[4].toLongLong();
    }
    return 0;
}

enum class Holds { Lock, Nothing, Unreadable };

// Whether the descriptor's entry in the system's list (/proc/<pid>/fdinfo/<fd>) lists a lock
// ("lock:\t1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"): only a descriptor that shares
// the open file the lock was taken on has one. The number in the line is the taker's, which may
// be stale as well, so the line's presence is all that counts.
Holds fdinfoLists(int fdinfo, const char *fd)
{
    const int entry = ::openat(fdinfo, fd, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (entry < 0)
        return errno == EACCES || errno == EPERM ? Holds::Unreadable : Holds::Nothing;
    QByteArray text;
    char buffer[4096];
    for (ssize_t got; text.size() < 65536 && (got = ::read(entry, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, got);
    }
    ::close(entry);
    return text.startsWith("lock:") || text.contains("\nlock:") ? Holds::Lock : Holds::Nothing;
}

// Whether a process holds the lock on the file: one of its descriptors leads to the file and
// holds the lock. The list of locks names the process that took the lock, which may since have
// handed its descriptor on (to a child, say) and ended, its number then another program's,
// which may have the file open without holding anything. Another user's descriptors are
// closed to us. Looks at no more descriptors than budget allows, and takes them from it.
Holds holdsLock(qint64 pid, const struct stat &file, int &budget)
{
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    DIR *fds = ::opendir(QByteArray(proc + "/fd").constData());
    if (!fds)
        return errno == EACCES || errno == EPERM ? Holds::Unreadable : Holds::Nothing;
    Holds found = Holds::Nothing;
    int fdinfo = -1;
    while (const dirent *entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        if (--budget < 0)
            break;
        // Only a descriptor whose link names the lock file is followed: following another
        // could wait on a file system that no longer answers. Reading the link does not.
        char link[4096];
        const ssize_t length = ::readlinkat(::dirfd(fds), entry->d_name, link, sizeof link - 1);
        if (length >= 0) {
            link[length] = '\0';
            if (!std::strstr(link, "/Varnolt.lock"))
                continue;
        }
        struct stat target;
        if (::fstatat(::dirfd(fds), entry->d_name, &target, 0) != 0) {
            // The folder lists them, but where they lead is not ours to see (root without
            // the right to look into other users' processes, as in a container).
            if (errno == EACCES || errno == EPERM)
                found = Holds::Unreadable;
            continue;
        }
        if (target.st_dev != file.st_dev || target.st_ino != file.st_ino)
            continue;
        if (fdinfo < 0)
            fdinfo = ::open(QByteArray(proc + "/fdinfo").constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const Holds holds = fdinfo >= 0 ? fdinfoLists(fdinfo, entry->d_name) : Holds::Unreadable;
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

// At most this many descriptors are looked at in a process, and in the search for a holder
// among all of the user's: a few hundred milliseconds at worst.
constexpr int MostDescriptorsLooked = 100000;

struct Search
{
    qint64 holder = 0;     // 0: none found
    bool complete = false; // none found, and every process of the user's was looked at
};

// The user's own process (not this one) that holds the lock on the file: the one to name when
// the process the list of locks gives holds nothing. Other users' processes are closed to us.
Search searchUsersProcesses(const struct stat &file)
{
    Search search;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return search;
    const uid_t me = ::geteuid();
    const qint64 self = ::getpid();
    int budget = MostDescriptorsLooked;
    while (const dirent *entry = ::readdir(proc)) {
        bool number = false;
        const qint64 pid = QByteArray(entry->d_name).toLongLong(&number);
        struct stat owner;
        if (!number || pid <= 0 || pid == self
            || ::fstatat(::dirfd(proc), entry->d_name, &owner, 0) != 0 || owner.st_uid != me)
            continue;
        if (holdsLock(pid, file, budget) == Holds::Lock) {
            search.holder = pid;
            break;
        }
        if (budget < 0)
            break;
    }
    search.complete = search.holder == 0 && budget >= 0;
    ::closedir(proc);
    return search;
}

// The name a process runs under (its command name) as the system gives it: up to 15 bytes
// the process set itself, any bytes at all. Empty when it cannot be read.
QString processName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    QByteArray name = comm.readAll();
    if (name.endsWith('\n'))
        name.chop(1);
    return QString::fromUtf8(name);
}

// A name to show: its printable characters only. A right-to-left override would turn the rest
// of the alert backwards, a newline would break it, an invisible character would hide in it.
QString printable(const QString &name)
{
    QString shown;
    for (const char32_t c : name.toUcs4()) {
        if (!unseen(c))
            shown += QChar::fromUcs4(c);
    }
    return shown.trimmed();
}

// The user a process runs as, as its /proc entry's owner; -1 when it is gone.
uid_t ownerOf(qint64 pid)
{
    struct stat entry;
    const QByteArray name = "/proc/" + QByteArray::number(pid);
    return ::stat(name.constData(), &entry) == 0 ? entry.st_uid : uid_t(-1);
}

// A user as the message names them: by name in quotes where the system has one, else by number.
QString userName(uid_t user)
{
    passwd entry;
    passwd *found = nullptr;
    QByteArray buffer(16384, Qt::Uninitialized);
    QString name;
    if (::getpwuid_r(user, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found)
        name = leftCharacters(printable(QString::fromUtf8(found->pw_name)), 64);
    return name.isEmpty() ? QStringLiteral("user ID %1").arg(user)
                          : quoted(name);
}

// Whether a process runs this program: its executable is ours, or it is a build of Varnolt
// elsewhere, which runs under the program's own name.
bool runsVarnolt(qint64 pid, const QString &name)
{
    struct stat mine, theirs;
    const QByteArray exe = QStringLiteral("/proc/%1/exe").arg(pid).toLocal8Bit();
    if (::stat("/proc/self/exe", &mine) == 0 && ::stat(exe.constData(), &theirs) == 0
        && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino)
        return true;
    return name == u"varnolt";
}

} // namespace

QString SingleInstance::lockPath(const AppPaths &paths)
{
    return paths.dataFolder() + QStringLiteral("/Varnolt.lock");
}

SingleInstance::SingleInstance(const AppPaths &paths)
    : m_path(lockPath(paths))
{
    QDir().mkpath(paths.dataFolder());
}

SingleInstance::~SingleInstance()
{
    // Closing the last descriptor lets go of the lock. The file stays: removing it would let a
    // copy that opened it just before lock a file that no longer has the name.
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstance::Result SingleInstance::acquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    m_heading.clear();
    m_message.clear();
    m_command.clear();
    const QByteArray name = QFile::encodeName(m_path);

    // Looked at before anything opens it: a FIFO would block the open, a device could act.
    struct stat info;
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return undecided(notAFile(info.st_mode), S_ISDIR(info.st_mode));

    // O_NOFOLLOW and O_NONBLOCK: an entry swapped in since the look above is refused by the
    // open or by fstat, and never waited on. Written access: NFS grants an exclusive lock only
    // on a file open for writing. The user's alone: whoever can open the file can lock it.
    const int fd = ::open(name.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int code = errno;
        if (!RegularFile::taken(m_path) || code == EROFS)
            return Result::Unavailable; // nothing can be written there: no copy can harm another
        return undecided(QStringLiteral("cannot be opened (%1)").arg(systemError(code)),
                         code == EISDIR);
    }
    if (::fstat(fd, &info) != 0)
        info.st_mode = 0;
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return undecided(notAFile(info.st_mode), S_ISDIR(info.st_mode));
    }

    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        // Made so by the umask, or left open to others by an earlier copy. Where it is not
        // ours to change, the lock still works for this run.
        if ((info.st_mode & 07777) != (S_IRUSR | S_IWUSR))
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        m_fd = fd;
        return Result::Acquired;
    }
    const int code = errno;
    ::close(fd); // before the holder is looked for: this descriptor is not the holder's
    if (code == EWOULDBLOCK)
        return held(info);
    if (noLocksHere(code)) {
        // Refusing every start here would lock the user out for good.
        m_heading = QStringLiteral("Varnolt cannot keep a second copy from starting.");
        m_message = QStringLiteral("It cannot lock its lock file %1 (%2). Make sure "
                                   "that only one copy of Varnolt runs at a time.")
                        .arg(quoted(QDir::toNativeSeparators(m_path)), systemError(code));
        return Result::Unavailable;
    }
    return undecided(QStringLiteral("cannot be locked (%1)").arg(systemError(code)), false);
}

SingleInstance::Result SingleInstance::held(const struct stat &file)
{
    // The process the list of locks gives, when it still holds the lock; else the user's own
    // process that does.
    const qint64 listed = lockHolder(file);
    int budget = MostDescriptorsLooked;
    const Holds holds = listed > 0 ? holdsLock(listed, file, budget) : Holds::Nothing;
    const Search search =
        listed > 0 && holds != Holds::Lock ? searchUsersProcesses(file) : Search();
    const qint64 pid = holds == Holds::Lock ? listed : search.holder;
    const QString comm = pid > 0 ? processName(pid) : QString();
    const QString name = printable(comm);
    const QString native = QDir::toNativeSeparators(m_path);
    // A holder none of the user's processes is: where the listed process is another user's,
    // that user may hold it, as far as anyone can tell here.
    const uid_t owner = pid == 0 && holds == Holds::Unreadable && search.complete
                            ? ownerOf(listed)
                            : uid_t(-1);
    if (owner != uid_t(-1) && owner != ::geteuid()) {
        // Nothing but removing the file lets the user start again, and that is safe here: no
        // copy of this user's Varnolt holds the lock, or the search would have found it.
        m_heading = QStringLiteral("Varnolt's lock file may be held by another user's program.");
        m_message = QStringLiteral(
                        "The lock on %1 is held by a program that Varnolt cannot "
                        "see. It may be a program of %2, another user, which you cannot quit; no "
                        "copy of Varnolt can start while the lock is held. Once the lock file is "
                        "removed, Varnolt makes it anew, readable by you only. This copy quits "
                        "now. Remove the file with this command in a terminal and start Varnolt "
                        "again:")
                        .arg(quoted(native), userName(owner));
        m_command = QStringLiteral("rm -- ") + shellWord(native);
        return Result::HeldByOtherUser;
    }
    if (pid > 0 && runsVarnolt(pid, comm)) {
        m_heading = AlreadyRunning;
        m_message = AlreadyRunningMessage;
        return Result::HeldByAnother;
    }
    if (!name.isEmpty()) {
        m_heading = QStringLiteral("Varnolt's lock file is held by another program.");
        m_message = QStringLiteral(
                        "The program %1 (process %2) holds the lock on %3, "
                        "which keeps two copies of Varnolt from writing over each other's files; "
                        "no copy of Varnolt can start while it does. Quit that program and start "
                        "Varnolt again. Varnolt quits now.")
                        .arg(quoted(leftCharacters(name, 64)), QString::number(pid), quoted(native));
        return Result::HeldByOtherProgram;
    }
    // Nothing here says who holds it: both are told.
    m_heading = QStringLiteral("Varnolt is already running, or another program holds its lock file.");
    m_message = QStringLiteral(
                    "The lock on %1 is held by another copy of Varnolt (on this "
                    "computer, or on another one that shares this home folder) or by another "
                    "program. Only one copy can run at a time, so that neither copy writes over "
                    "what the other saves: use the window that is open already, or quit the "
                    "program that holds the lock and start Varnolt again. This copy quits now.")
                    .arg(quoted(native));
    return Result::HeldByAnother;
}

SingleInstance::Result SingleInstance::undecided(const QString &why, bool folder)
{
    const QString native = QDir::toNativeSeparators(m_path);
    m_heading = UndecidedHeading;
    m_message = QStringLiteral("Its lock file %1 %2. This copy quits now. If Varnolt "
                               "is not running, remove it with this command in a terminal and "
                               "start Varnolt again:")
                    .arg(quoted(native), why);
    m_command = (folder ? QStringLiteral("rm -r -- ") : QStringLiteral("rm -- ")) + shellWord(native);
    return Result::Undecided;
}

} // namespace varnolt
