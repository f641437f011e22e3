#include "core/platform/AtomicFile.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextCut.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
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
    return QStringLiteral("The file %1 could not be written: %2")
        .arg(quoted(QFileInfo(path).fileName()), reason);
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

constexpr qsizetype TagLength = 12;

// Twelve letters and digits from the first 60 bits of a digest.
QByteArray tagOf(const QByteArray &digest)
{
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(digest[i]);
    QByteArray tag;
    for (int i = 0; i < TagLength; ++i, bits >>= 5)
        tag += Alphabet[bits & 31];
    return tag;
}

bool isTag(QByteArrayView text)
{
    return text.size() == TagLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '2' && c <= '7');
           });
}

// Where a chosen file's temporaries go and what their names take of the file's: all of its
// name, or, where that, a dot and a tag would pass the folder's limit on a name (the Save
// dialog takes a name up to that limit), its start, cut between two characters so that the
// name stays text. Every tag is made from the whole name, so two long names that begin alike
// still tell their temporaries apart.
struct Temporaries
{
    explicit Temporaries(const QString &target)
        : fileName(QFileInfo(target).fileName()), folder(native(QFileInfo(target).absolutePath()))
    {
        const QByteArray name = native(fileName);
        // Never over 255 bytes, which every file system takes: vfat and exFAT count their limit
        // in UTF-16 units and report six bytes for each.
        const long reported = ::pathconf(folder.constData(), _PC_NAME_MAX);
        const long limit = reported > 0 ? std::min(reported, 255L) : 255;
        prefix = utf8Cut(name, limit - 1 - TagLength);
    }

    QByteArray path(QByteArrayView tag) const { return folder + '/' + prefix + '.' + tag.toByteArray(); }

    // The tag of an entry of the folder that has the shape of a temporary of this file, else
    // an empty view.
    QByteArrayView tagIn(QByteArrayView entry) const
    {
        if (entry.size() != prefix.size() + 1 + TagLength || !entry.startsWith(prefix)
            || entry[prefix.size()] != '.')
            return {};
        const QByteArrayView tag = entry.sliced(prefix.size() + 1);
        return isTag(tag) ? tag : QByteArrayView();
    }

    QString fileName;
    QByteArray folder;
    QByteArray prefix;
};

// The name of a chosen file's temporary is what Temporaries takes of the file's name, a dot
// and this tag: twelve letters and digits made from the temporary's identity (device, inode,
// size, time of its last write) and the file's whole name. Only the file the save wrote has
// that identity, so a file found later under such a name is provably a save's own leftover; a
// copy, an edited file or a user's file of that shape would have to hit the same twelve
// characters by chance (one in 2^60).
QByteArray temporaryTag(const QString &fileName, const struct stat &st)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("Varnolt save temporary"));
    hash.addData(native(fileName));
    for (const qint64 field : {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                               qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)})
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&field), sizeof field));
    return tagOf(hash.result());
}

// How many names a save where there are no unnamed files derives before it takes a random
// one: something of the user's may stand at a name.
constexpr int PendingNames = 4;

// Where the file system makes no unnamed files, the content is written under a name from
// the start: one of these tags, made from the file's name, the real path of its folder and
// the number of the try, so the next save of that name into that folder knows the file a
// killed save left there. A copy of it in another folder, or a user's file of that shape,
// would have to hit the same twelve characters by chance. The first is the tag saves took
// before there were more, so what one of those left is found too.
QList<QByteArray> pendingTags(const Temporaries &names)
{
    QList<QByteArray> tags;
    const QByteArray folder = native(QFileInfo(QFile::decodeName(names.folder)).canonicalFilePath());
    for (int attempt = 0; attempt < PendingNames; ++attempt) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayView("Varnolt save in progress"));
        hash.addData(native(names.fileName));
        hash.addData(QByteArrayView("/", 1));
        hash.addData(folder);
        if (attempt > 0)
            hash.addData(QByteArray("#" + QByteArray::number(attempt)));
        tags += tagOf(hash.result());
    }
    return tags;
}

// The last resort when something stands at every name pendingTags() gives.
QByteArray randomTag()
{
    QByteArray bits(8, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bits.data()), 2);
    return tagOf(bits);
}

// Removes what a killed save of target left beside it: only regular files whose name carries
// the tag of what they are now (killed between naming a complete unnamed file and the
// rename), or a tag of a save of this name into this folder (killed while writing where
// there are no unnamed files), whoever wrote them. What else has such a name (a folder, a
// link, a FIFO) is the user's, and stays; so does a file under a random tag.
void removeOwnTemporaries(const Temporaries &names)
{
    const QList<QByteArray> pending = pendingTags(names);
    QDirIterator entries(QFile::decodeName(names.folder),
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QByteArray entry = native(entries.fileName());
        const QByteArrayView tag = names.tagIn(entry);
        if (tag.isEmpty())
            continue;
        const QByteArray candidate = names.path(tag);
        struct stat st;
        if (::lstat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode)
            && (pending.contains(tag) || tag == temporaryTag(names.fileName, st)))
            ::unlink(candidate.constData());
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

// The mode asked for, else that of the file it replaces, as QSaveFile keeps it; 0 for
// neither.
mode_t modeFor(const QString &target, QFileDevice::Permissions permissions)
{
    struct stat old;
    if (!permissions && ::stat(native(target).constData(), &old) == 0)
        return old.st_mode & 07777;
    return modeOf(permissions);
}

// Runs writer on the open descriptor fd and puts what it wrote on the disk. False, with the
// reason in *reason, when any of that fails.
bool writeAndSync(int fd, const Writer &writer, QString *reason)
{
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            *reason = file.errorString();
            return false;
        }
        if (!writer(file) || file.error() != QFileDevice::NoError || !file.flush()
            || file.error() != QFileDevice::NoError) {
            *reason = file.error() != QFileDevice::NoError
                          ? file.errorString()
                          : QStringLiteral("the content could not be written.");
            return false;
        }
    }
    if (::fsync(fd) != 0) {
        *reason = systemError();
        return false;
    }
    return true;
}

// Writes a file the user chose where its folder makes no unnamed files (FUSE, vfat, some
// NFS): the content goes to "<name>.<tag>" (the name cut as Temporaries says, the first tag of
// pendingTags() with nothing at its name), made afresh, and is renamed over the target once
// complete and synced. A save killed on the way leaves only that file, which the next save of
// this name into this folder removes first.
bool writeNamed(const QString &target, const Temporaries &names, const Writer &writer, QString *error,
                QFileDevice::Permissions permissions)
{
    const mode_t mode = modeFor(target, permissions);
    // removeOwnTemporaries() took every regular file at these names that the folder let it
    // remove, whoever wrote it. What stands there still (a folder, a link, a FIFO, a file the
    // folder keeps) is not ours to remove or to write through: the next name is tried, and
    // where all are taken, a random one, which a kill would leave for good.
    const QList<QByteArray> tags = pendingTags(names);
    QByteArray temporary;
    int fd = -1;
    for (qsizetype attempt = 0; fd < 0 && attempt <= tags.size(); ++attempt) {
        temporary = names.path(attempt < tags.size() ? tags[attempt] : randomTag());
        fd = ::open(temporary.constData(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC,
                    mode != 0 ? mode : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = describe(target, systemError());
        return false;
    }
    const auto fail = [&](const QString &reason) {
        ::unlink(temporary.constData());
        if (error)
            *error = describe(target, reason);
        return false;
    };
    // The umask may have taken bits of the mode. A file system without modes (vfat) refuses
    // the change; only a mode that was asked for (a password's file) must then hold.
    if (mode != 0 && ::fchmod(fd, mode) != 0 && permissions) {
        const QString reason = systemError();
        ::close(fd);
        return fail(reason);
    }
    QString reason;
    if (!writeAndSync(fd, writer, &reason)) {
        ::close(fd);
        return fail(reason);
    }
    // Some network file systems report a lost write only here.
    if (::close(fd) != 0)
        return fail(systemError());
    if (::rename(temporary.constData(), native(target).constData()) != 0)
        return fail(systemError());
    syncFolder(target);
    return true;
}

// Writes a file the user chose without ever giving a name beside it to a file that is not
// complete: the content goes to a file without a name in the target's folder (O_TMPFILE),
// written and synced, and is then linked in, at the target's own name when there is no file
// there, else under the name temporaryTag() gives it and renamed over the target. Where the
// folder's file system makes no unnamed files, writeNamed() does it.
bool writeChosen(const QString &target, const Temporaries &names, const Writer &writer, QString *error,
                 QFileDevice::Permissions permissions)
{
    const QFileInfo existing(target);
    if (existing.isDir()) {
        if (error)
            *error = describe(target, QStringLiteral("it is a folder."));
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        if (error)
            *error = describe(target, QStringLiteral("it is read-only."));
        return false;
    }
    if (!haveUnnamedFiles())
        return writeNamed(target, names, writer, error, permissions);
    const int fd = ::open(native(existing.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return writeNamed(target, names, writer, error, permissions);
        if (error)
            *error = describe(target, systemError());
        return false;
    }
    const auto fail = [&](const QString &reason) {
        ::close(fd);
        if (error)
            *error = describe(target, reason);
        return false;
    };

    const mode_t mode = modeFor(target, permissions);
    if (mode != 0 && ::fchmod(fd, mode) != 0)
        return fail(systemError());
    QString reason;
    if (!writeAndSync(fd, writer, &reason))
        return fail(reason);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(systemError());

    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const auto linkAs = [&](const QByteArray &name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (!existing.exists()) {
        if (linkAs(native(target))) {
            ::close(fd);
            syncFolder(target);
            return true;
        }
        if (errno != EEXIST)
            return fail(systemError());
    }
    const QByteArray temporary = names.path(temporaryTag(names.fileName, st));
    if (!linkAs(temporary))
        return fail(systemError());
    ::close(fd); // the content is synced: nothing is left to fail in the close
    if (::rename(temporary.constData(), native(target).constData()) != 0) {
        const QString reason = systemError();
        ::unlink(temporary.constData());
        if (error)
            *error = describe(target, reason);
        return false;
    }
    syncFolder(target);
    return true;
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
        const Temporaries names(target);
        removeOwnTemporaries(names);
        return writeChosen(target, names, writer, error, permissions);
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
