#include "core/calendar/CalendarStore.h"

#include "core/calendar/CalendarDocument.h"
#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnolt {

CalendarStore::CalendarStore(QString path)
    : m_path(std::move(path))
{
}

CalendarStore CalendarStore::inDataFolder(const AppPaths &paths)
{
    return CalendarStore(QDir(paths.dataFolder()).filePath(FileName));
}

QString CalendarStore::folder() const
{
    return QFileInfo(m_path).absolutePath();
}

bool CalendarStore::isUsable(QString *why) const
{
    CalendarDocument document;
    return load(&document, why);
}

bool CalendarStore::load(CalendarDocument *document, QString *why) const
{
    QByteArray bytes;
    return read(&bytes, why) && document->parse(bytes, why);
}

bool CalendarStore::read(QByteArray *bytes, QString *why) const
{
    const auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };

    const QFileInfo folderInfo(folder());
    if (!folderInfo.isDir())
        return fail(QStringLiteral("The folder that holds it does not exist."));
    if (!folderInfo.isWritable())
        return fail(QStringLiteral("The folder that holds it cannot be written to."));

    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return true; // the first export creates it
    if (!info.isFile())
        return fail(QStringLiteral("It is not a regular file."));

    QString reason;
    switch (RegularFile::read(m_path, MaxBytes, bytes, &reason)) {
    case RegularFile::Status::Ok:
        break;
    case RegularFile::Status::Missing:
        return true;
    case RegularFile::Status::NotRegular:
        return fail(QStringLiteral("It is not a regular file."));
    case RegularFile::Status::TooLarge:
        return fail(QStringLiteral("It is too large to be this program\u2019s calendar."));
    case RegularFile::Status::Unreadable:
        return fail(QStringLiteral("It cannot be read (%1).").arg(reason));
    }
    return true;
}

CalendarStoreResult CalendarStore::replaceEntries(const QDate &date, const CalendarEntries &entries) const
{
    CalendarStoreResult result;
    result.path = m_path;
    QByteArray old;
    if (!read(&old, &result.detail)) {
        result.status = CalendarStoreResult::Unusable;
        return result;
    }
    const QDateTime stamp = QDateTime::currentDateTimeUtc();

    // The program's own file is edited in its text (the same bytes as the way below, without
    // reading every entry into libical); anything else goes through libical whole.
    CalendarDocument::Replacement replacement;
    if (CalendarDocument::replaceInText(old, date, entries, stamp, &replacement)) {
        result.removed = replacement.removed;
        result.added = replacement.added;
        if (!AtomicFile::writeBytes(m_path, replacement.bytes, &result.detail)) {
            result.status = CalendarStoreResult::WriteFailed;
            result.removed = result.added = 0;
        }
        return result;
    }

    CalendarDocument document;
    if (!document.parse(old, &result.detail)) {
        result.status = CalendarStoreResult::Unusable;
        return result;
    }
    result.removed = document.removeEntries(date);
    result.added = document.addEntries(entries, stamp);

    // The new file must be one that the next export reads back whole: everything else that
    // was in the file, and this date's entries as made.
    QByteArray bytes;
    QString why;
    if (!document.checkedBytes(date, result.added, &bytes, &why)) {
        result.status = CalendarStoreResult::WriteFailed;
        result.detail = QStringLiteral("The new calendar would not have kept all of its content%1, "
                                       "so the file was left as it is.")
                            .arg(why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')');
        result.removed = result.added = 0;
        return result;
    }
    if (!AtomicFile::writeBytes(m_path, bytes, &result.detail)) {
        result.status = CalendarStoreResult::WriteFailed;
        result.removed = result.added = 0;
    }
    return result;
}

} // namespace varnolt
