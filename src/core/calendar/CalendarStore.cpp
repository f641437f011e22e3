#include "core/calendar/CalendarStore.h"

#include "core/calendar/CalendarDocument.h"
#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"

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

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("It cannot be read (%1).").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("It cannot be read (%1).").arg(file.errorString()));

    return document->parse(bytes, why);
}

CalendarStoreResult CalendarStore::replaceEntries(const QDate &date, const CalendarEntries &entries) const
{
    CalendarStoreResult result;
    result.path = m_path;
    CalendarDocument document;
    if (!load(&document, &result.detail)) {
        result.status = CalendarStoreResult::Unusable;
        return result;
    }
    result.removed = document.removeEntries(date);
    document.addEntries(entries);
    result.added = int(entries.size());
    if (!AtomicFile::writeBytes(m_path, document.toBytes(), &result.detail)) {
        result.status = CalendarStoreResult::WriteFailed;
        result.removed = result.added = 0;
    }
    return result;
}

} // namespace varnolt
