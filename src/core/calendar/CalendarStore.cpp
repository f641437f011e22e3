/*
 * Reads, checks and rewrites the program's calendar file at one path. read() checks the folder,
 * then loads the file through RegularFile with a size cap, taking a missing file as empty.
 * isUsable() and replaceEntries() both start from read(), so they refuse with the same sentence.
 * replaceEntries() hands the bytes to CalendarTextReplace and checks the stop token once more. It
 * then writes the result with AtomicFile, filling a CalendarStoreResult at each exit.
 */
#include "core/calendar/CalendarStore.h"

#include "core/calendar/CalendarTextReplace.h"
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
    QByteArray bytes;
    return read(&bytes, why) && CalendarTextReplace::isReadable(bytes, why);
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
    // A dangling symbolic link does not count as missing: it goes on to isFile(), which is false
    // for it, and is refused as not a regular file.
    if (!info.exists() && !info.isSymLink())
        return true; // the first export creates it
    if (!info.isFile())
        return fail(QStringLiteral("It is not a regular file."));

    QString reason;
    // The file can change between the checks above and this read, so the read's own status is
    // handled again; Missing again means an empty calendar.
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

CalendarStoreResult CalendarStore::replaceEntries(const QDate &date, const CalendarEntries &entries,
                                                  std::stop_token stop) const
{
    CalendarStoreResult result;
    result.path = m_path;
    QByteArray old;
    if (!read(&old, &result.detail)) {
        result.status = CalendarStoreResult::Unusable;
        return result;
    }

    CalendarTextReplace::Replacement replacement;
    QString why;
    // The stamp is taken once per change, so every added entry carries the same DTSTAMP.
    switch (CalendarTextReplace::replace(old, date, entries, QDateTime::currentDateTimeUtc(), &replacement, &why,
                                         stop)) {
    case CalendarTextReplace::Outcome::Replaced:
        break;
    case CalendarTextReplace::Outcome::Refused:
        result.status = CalendarStoreResult::Unusable;
        result.detail = why;
        return result;
    case CalendarTextReplace::Outcome::Stopped:
        result.status = CalendarStoreResult::Stopped;
        return result;
    }
    // Checked after the new text is built: a stop requested after replace()'s last check still
    // prevents the write.
    if (stop.stop_requested()) {
        result.status = CalendarStoreResult::Stopped;
        return result;
    }
    if (!AtomicFile::writeBytes(m_path, replacement.bytes, &result.detail)) {
        result.status = CalendarStoreResult::WriteFailed;
        return result;
    }
    // The counts are set only after a successful write, so any result that is not Done reports 0
    // removed and 0 added.
    result.removed = replacement.removed;
    result.added = replacement.added;
    return result;
}

} // namespace varnolt
