#include "core/platform/SingleInstance.h"

#include "core/platform/AppPaths.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/LockHolderSearch.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextCut.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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
            bytes += QFile::encodeName(QStringView(QChar::fromUcs4(c)).toString());
        } else {
            endBytes();
            plain += QChar::fromUcs4(c);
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

// Where a process's executable lies, as its link names it (" (deleted)" once replaced), read
// without asking its file system, which may be a lost share; empty when it cannot be read.
QByteArray executableOf(const QByteArray &process)
{
    char path[4096];
    const ssize_t length = ::readlink(QByteArray("/proc/" + process + "/exe").constData(), path,
                                      sizeof path - 1);
    return length > 0 ? QByteArray(path, length) : QByteArray();
}

// Whether a process runs this program: its executable is ours, or it is a build of Varnolt
// elsewhere, which runs under the program's own name.
bool runsVarnolt(qint64 pid, const QString &name)
{
    const QByteArray mine = executableOf("self");
    if (!mine.isEmpty() && executableOf(QByteArray::number(pid)) == mine)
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
    if (code == EWOULDBLOCK) {
        // The search knows the file by what this descriptor shows of it, and never takes this
        // descriptor for the holder's: it is closed before the search.
        const LockHolderSearch search(LockHolderSearch::lockFile(fd));
        ::close(fd);
        return held(search.find());
    }
    ::close(fd);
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

SingleInstance::Result SingleInstance::held(const LockHolderSearch::Found &found)
{
    const qint64 pid = found.holder;
    const QString comm = pid > 0 ? processName(pid) : QString();
    const QString name = printable(comm);
    const QString native = QDir::toNativeSeparators(m_path);
    // A holder none of the user's processes is: where the listed process is another user's,
    // that user may hold it, as far as anyone can tell here.
    const uid_t owner = pid == 0 && found.listedClosed && found.complete
                            ? ownerOf(found.listed)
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
