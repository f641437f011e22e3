#include "core/mail/EmailListFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace varnolt::EmailListFile {

namespace {

QString notAList(const QString &reason)
{
    return QStringLiteral("The saved address list \u201CEmail List\u201D %1 It was left as it is.")
        .arg(reason);
}

} // namespace

bool parse(QByteArrayView bytes, QStringList *lines, QString *error)
{
    if (bytes.size() > MaxBytes) {
        if (error)
            *error = notAList(QStringLiteral("is too large to be an address list."));
        return false;
    }
    if (bytes.contains('\0')) {
        if (error)
            *error = notAList(QStringLiteral("is not a text file."));
        return false;
    }
    *lines = TextFile::splitLines(bytes.toByteArray());
    return true;
}

ReadStatus read(const QString &path, QStringList *lines, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ReadStatus::Missing;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = notAList(QStringLiteral("could not be read (%1).")
                                  .arg(info.isFile() ? file.errorString()
                                                     : QStringLiteral("not a file")));
        return ReadStatus::Unreadable;
    }
    // One byte past the cap is enough to know the file is too large.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = notAList(QStringLiteral("could not be read (%1).").arg(file.errorString()));
        return ReadStatus::Unreadable;
    }
    return parse(bytes, lines, error) ? ReadStatus::Read : ReadStatus::Unreadable;
}

bool write(const QString &path, const QStringList &lines, QString *error)
{
    return AtomicFile::writeLines(path, lines, error);
}

} // namespace varnolt::EmailListFile
