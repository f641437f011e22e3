#include "core/platform/SingleInstance.h"

#include "core/platform/AppPaths.h"
#include "core/platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The path as one word for a POSIX shell, whatever it holds.
QString shellWord(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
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

// why completes "Its lock file “…” ".
QString undecidedText(const QString &path, const QString &why, bool folder)
{
    const QString native = QDir::toNativeSeparators(path);
    return QStringLiteral(
               "Its lock file \u201C%1\u201D %2. If Varnolt is not running, remove it (in a "
               "terminal: %3) and start Varnolt again. This copy quits now.")
        .arg(native, why,
             (folder ? QStringLiteral("rm -r -- ") : QStringLiteral("rm -- ")) + shellWord(native));
}

QString notAFile(mode_t mode)
{
    return QStringLiteral("is %1, not a file").arg(kindOf(mode));
}

bool noLocksHere(int code)
{
    return code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL;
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
    m_message.clear();
    const QByteArray name = QFile::encodeName(m_path);

    // Looked at before anything opens it: a FIFO would block the open, a device could act.
    struct stat info;
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        m_heading = UndecidedHeading;
        m_message = undecidedText(m_path, notAFile(info.st_mode), S_ISDIR(info.st_mode));
        return Result::Undecided;
    }

    // O_NOFOLLOW and O_NONBLOCK: an entry swapped in since the look above is refused by the
    // open or by fstat, and never waited on. Written access: NFS grants an exclusive lock only
    // on a file open for writing.
    const int fd = ::open(name.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        const int code = errno;
        if (!RegularFile::taken(m_path) || code == EROFS)
            return Result::Unavailable; // nothing can be written there: no copy can harm another
        m_heading = UndecidedHeading;
        m_message = undecidedText(m_path,
                                  QStringLiteral("cannot be opened (%1)")
                                      .arg(systemError(code)),
                                  code == EISDIR);
        return Result::Undecided;
    }
    if (::fstat(fd, &info) != 0)
        info.st_mode = 0;
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        m_heading = UndecidedHeading;
        m_message = undecidedText(m_path, notAFile(info.st_mode), S_ISDIR(info.st_mode));
        return Result::Undecided;
    }

    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        m_fd = fd;
        return Result::Acquired;
    }
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK)
        return Result::HeldByAnother;
    if (noLocksHere(code)) {
        // Refusing every start here would lock the user out for good.
        m_heading = QStringLiteral("Varnolt cannot keep a second copy from starting.");
        m_message = QStringLiteral("It cannot lock its lock file \u201C%1\u201D (%2). Make sure "
                                   "that only one copy of Varnolt runs at a time.")
                        .arg(QDir::toNativeSeparators(m_path), systemError(code));
        return Result::Unavailable;
    }
    m_heading = UndecidedHeading;
    m_message = undecidedText(m_path,
                              QStringLiteral("cannot be locked (%1)").arg(systemError(code)),
                              false);
    return Result::Undecided;
}

} // namespace varnolt
