#include "core/platform/AtomicFile.h"

#include "core/platform/RegularFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnolt::AtomicFile {

namespace {
QString describe(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be written: %2")
        .arg(QFileInfo(path).fileName(), reason);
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
    // The rename is on the disk only once the folder is; a failure here loses nothing.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
