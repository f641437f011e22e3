#include "core/platform/AtomicFile.h"

#include "core/platform/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace varnolt::AtomicFile {

namespace {

QString describe(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be written: %2")
        .arg(QFileInfo(path).fileName(), reason);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void syncFolder(const QString &path)
{
    // The rename is on the disk only once the folder is; a failure here loses nothing.
    const int folder = ::open(native(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// The file a link the user chose leads to (through a chain of links, as QSaveFile follows
// them), or path itself.
QString resolvedChoice(const QString &path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

// The name of a chosen file's temporary is the file's name, a dot and this tag: twelve
// letters and digits made from the temporary's identity (device, inode, size, time of its
// last write) and that name. Only the file the save wrote has that identity, so a file found
// later under such a name is provably a save's own leftover; a copy, an edited file or a
// user's file of that shape would have to hit the same twelve characters by chance (one in
// 2^60).
QString temporaryTag(const QString &fileName, const struct stat &st)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("Varnolt save temporary"));
    hash.addData(native(fileName));
    for (const qint64 field : {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                               qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)})
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&field), sizeof field));
    const QByteArray digest = hash.result();
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(digest[i]);
    QString tag;
    for (int i = 0; i < 12; ++i, bits >>= 5)
        tag += QLatin1Char(Alphabet[bits & 31]);
    return tag;
}

// Removes what a save of target killed between naming its temporary and the rename left
// beside it: only regular files whose name carries the tag of what they are now.
void removeOwnTemporaries(const QString &target)
{
    const QFileInfo info(target);
    const QString fileName = info.fileName();
    const QRegularExpression shape(
        QStringLiteral("^%1\\.([a-z2-7]{12})$").arg(QRegularExpression::escape(fileName)));
    QDirIterator entries(info.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString candidate = entries.next();
        const QRegularExpressionMatch match = shape.match(entries.fileName());
        struct stat st;
        if (match.hasMatch() && ::lstat(native(candidate).constData(), &st) == 0 && S_ISREG(st.st_mode)
            && temporaryTag(fileName, st) == match.capturedView(1))
            ::unlink(native(candidate).constData());
    }
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    for (const auto &[permission, bit] :
         {std::pair{QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR},
          {QFileDevice::ExeOwner, S_IXUSR}, {QFileDevice::ReadGroup, S_IRGRP},
          {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
          {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH},
          {QFileDevice::ExeOther, S_IXOTH}}) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

bool haveUnnamedFiles()
{
    // The content is given its name through /proc, as Qt does.
    static const bool procfs = ::access("/proc/self/fd", X_OK) == 0;
    return procfs;
}

enum class Outcome { Written, Failed, NotHere };

// Writes a file the user chose without ever giving a name beside it to a file that is not
// complete: the content goes to a file without a name in the target's folder (O_TMPFILE),
// written and synced, and is then linked in, at the target's own name when there is no file
// there, else under the name temporaryTag() gives it and renamed over the target. NotHere when the folder's
// file system makes no unnamed files (the caller takes the QSaveFile way then).
Outcome writeChosen(const QString &target, const Writer &writer, QString *error,
                    QFileDevice::Permissions permissions)
{
    const QFileInfo existing(target);
    if (existing.isDir()) {
        if (error)
            *error = describe(target, QStringLiteral("it is a folder."));
        return Outcome::Failed;
    }
    if (existing.exists() && !existing.isWritable()) {
        if (error)
            *error = describe(target, QStringLiteral("it is read-only."));
        return Outcome::Failed;
    }
    if (!haveUnnamedFiles())
        return Outcome::NotHere;
    const int fd = ::open(native(existing.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return Outcome::NotHere;
        if (error)
            *error = describe(target, systemError());
        return Outcome::Failed;
    }
    const auto fail = [&](const QString &reason) {
        ::close(fd);
        if (error)
            *error = describe(target, reason);
        return Outcome::Failed;
    };

    // The mode asked for, else that of the file it replaces, as QSaveFile keeps it.
    struct stat old;
    mode_t mode = modeOf(permissions);
    if (!permissions && existing.exists() && ::stat(native(target).constData(), &old) == 0)
        mode = old.st_mode & 07777;
    if (mode != 0 && ::fchmod(fd, mode) != 0)
        return fail(systemError());
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail(file.errorString());
        if (!writer(file) || file.error() != QFileDevice::NoError || !file.flush()
            || file.error() != QFileDevice::NoError) {
            return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QStringLiteral("the content could not be written."));
        }
    }
    struct stat st;
    if (::fsync(fd) != 0 || ::fstat(fd, &st) != 0)
        return fail(systemError());

    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const auto linkAs = [&](const QString &name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(name).constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (!existing.exists()) {
        if (linkAs(target)) {
            ::close(fd);
            syncFolder(target);
            return Outcome::Written;
        }
        if (errno != EEXIST)
            return fail(systemError());
    }
    const QString temporary = target + u'.' + temporaryTag(existing.fileName(), st);
    if (!linkAs(temporary))
        return fail(systemError());
    ::close(fd); // the content is synced: nothing is left to fail in the close
    if (::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const QString reason = systemError();
        ::unlink(native(temporary).constData());
        if (error)
            *error = describe(target, reason);
        return Outcome::Failed;
    }
    syncFolder(target);
    return Outcome::Written;
}

} // namespace

bool write(const QString &path, const Writer &writer, QString *error,
           QFileDevice::Permissions permissions, Links links)
{
    // QSaveFile writes to where a link points, which may be outside the folder the caller
    // chose (or nowhere yet, for a dangling link).
    if (links == Links::Refuse && RegularFile::isLink(path)) {
        if (error)
            *error = describe(path, QStringLiteral("it is a link to another file, and a link is "
                                                   "never written through."));
        return false;
    }
    if (links == Links::FollowChosen) {
        // The user's folder is not the program's: a killed save of this name may have left its
        // temporary there, which no start-up sweep reaches.
        const QString target = resolvedChoice(path);
        removeOwnTemporaries(target);
        switch (writeChosen(target, writer, error, permissions)) {
        case Outcome::Written:
            return true;
        case Outcome::Failed:
            return false;
        case Outcome::NotHere:
            break;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = describe(path, file.errorString());
        return false;
    }
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        if (error)
            *error = describe(path, file.errorString());
        return false;
    }
    if (!writer(file) || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the content could not be written.");
        file.cancelWriting();
        if (error)
            *error = describe(path, reason);
        return false;
    }
    // commit() flushes the buffered content itself but may ignore that flush failing (a
    // full disk) and then rename an empty temporary over the target. So flush and check here,
    // and put the content on the disk before the rename makes it the file.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        if (error)
            *error = describe(path, reason);
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        if (error)
            *error = describe(path, reason);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = describe(path, file.errorString());
        return false;
    }
    syncFolder(path);
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error,
                QFileDevice::Permissions permissions, Links links)
{
    return write(
        path, [&](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error,
        permissions, links);
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return writeBytes(path, bytes, error);
}

} // namespace varnolt::AtomicFile
