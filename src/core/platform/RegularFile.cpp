/*
 * Checks that a path names a regular file of bounded size, then opens or reads it, and turns each
 * failure into a Status plus a sentence naming the file. open() checks the path with stat before
 * opening, opens without blocking, and checks the opened descriptor again with fstat before
 * handing it to a QFile. read() calls open(), then fills a buffer that grows only as bytes arrive.
 * taken() and isLink() use lstat, so they see a link itself rather than its target.
 */
#include "core/platform/RegularFile.h"

#include "core/platform/IsolatedText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt::RegularFile {

namespace {

// Only the last part of the path is named, quoted and isolated, so a right-to-left name cannot
// turn the sentence around it.
QString named(const QString &path)
{
    return quoted(QFileInfo(path).fileName());
}

// Returns the status so each failure is a single `return fail(...)`; the sentence is written only
// when the caller asked for one.
Status fail(Status status, const QString &sentence, QString *error)
{
    if (error)
        *error = sentence;
    return status;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString tooLargeText(const QString &path)
{
    return QStringLiteral("The file %1 is too large to be one of this program\u2019s files.")
        .arg(named(path));
}

Status open(const QString &path, qint64 maxBytes, QFile &file, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const auto missing = [&] {
        return fail(Status::Missing, QStringLiteral("The file %1 does not exist.").arg(named(path)),
                    error);
    };
    const auto notRegular = [&] {
        return fail(Status::NotRegular,
                    QStringLiteral("The file %1 is not a regular file.").arg(named(path)), error);
    };
    if (path.isEmpty())
        return missing();

    // Looked at before it is opened: opening some devices does something by itself.
    struct stat info;
    // stat follows links, so a link to nothing is Missing and a link to a FIFO or device is
    // NotRegular, all before any open.
    if (::stat(name.constData(), &info) != 0) {
        // ENOTDIR: some folder along the path is not a folder, so nothing can be at the name.
        if (errno == ENOENT || errno == ENOTDIR)
            return missing();
        return fail(Status::Unreadable,
                    QStringLiteral("The file %1 cannot be read (%2).").arg(named(path), systemError(errno)),
                    error);
    }
    if (!S_ISREG(info.st_mode))
        return notRegular();

    // O_NONBLOCK: should the entry have been swapped for a FIFO meanwhile, the open does not
    // wait for a writer; fstat below then refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // The entry was removed between the stat and the open.
        if (errno == ENOENT)
            return missing();
        return fail(Status::Unreadable,
                    QStringLiteral("The file %1 cannot be read (%2).").arg(named(path), systemError(errno)),
                    error);
    }
    // The entry may have been swapped since the stat; only the opened descriptor shows what was
    // actually opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return fail(Status::TooLarge, tooLargeText(path), error);
    }
    // After a successful open the QFile owns fd and closes it; on failure fd is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Status::Unreadable,
                    QStringLiteral("The file %1 cannot be read (%2).").arg(named(path), file.errorString()),
                    error);
    }
    return Status::Ok;
}

Status read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    QFile file;
    const Status status = open(path, maxBytes, file, error);
    if (status != Status::Ok)
        return status;
    const auto unreadable = [&] {
        return fail(Status::Unreadable,
                    QStringLiteral("The file %1 cannot be read (%2).").arg(named(path), file.errorString()),
                    error);
    };
    try {
        // Room for what the file holds and one byte more, which tells a file that grew from
        // one that was read whole; the room grows only with the file, never to the cap ahead.
        QByteArray read(std::min(file.size(), maxBytes) + 1, Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            // Reads into the unfilled tail of the room.
            const qint64 n = file.read(read.data() + got, read.size() - got);
            if (n < 0)
                return unreadable();
            if (n == 0)
                break;
            got += n;
            // Checked before the room grows, so it never grows past maxBytes + 1.
            if (got > maxBytes)
                return fail(Status::TooLarge, tooLargeText(path), error);
            // With maxBytes 100 and a 40-byte file, the room is 41; 40 bytes arrive, the next read
            // gives 0, and the room is cut to 40. If the file grew, the room at 41 becomes min(82,
            // 101) = 82 and then 101; byte 101 makes got exceed 100, so the read is TooLarge.
            if (got == read.size())
                read.resize(std::min<qint64>(read.size() * 2, maxBytes + 1));
        }
        read.resize(got);
        *bytes = std::move(read);
    } catch (const std::bad_alloc &) {
        // Either the first allocation or a later resize can run out of memory.
        return fail(Status::Unreadable, outOfMemoryText(path), error);
    }
    return Status::Ok;
}

QString outOfMemoryText(const QString &path)
{
    return QStringLiteral("The file %1 cannot be read: there is not enough memory.").arg(named(path));
}

bool taken(const QString &path)
{
    struct stat info;
    // Without following a link, so a dangling link still counts as taken.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isLink(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace varnolt::RegularFile
