/*
 * Reads and writes the preferences file from explicit paths and window geometry. read loads at
 * most MaxPrefsBytes from a regular file and decodes it into *prefs, or falls back to defaults;
 * the bytes of an unreadable file are kept under a second name. write stamps the given geometry
 * into a copy of the record and replaces the file atomically with owner-only permissions.
 */
#include "core/prefs/PrefsStore.h"

#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/prefs/PrefsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace varnolt::PrefsStore {

namespace {

PrefsRecord defaultsFor(const QRect &g)
{
    return PrefsRecord::defaults(g.width(), g.height(), g.y(), g.x(), DefaultUserName());
}

// The file holds thirty short settings: anything near this size is not one.
constexpr qint64 MaxPrefsBytes = 64 * 1024;

// Keeps the bytes of an unreadable preferences file beside it before the defaults replace it.
QString keepCopy(const QString &path, const QByteArray &bytes)
{
    const QString copy = path + QStringLiteral(" (unreadable)");
    // Writes the bytes already read instead of copying the file, so the copy holds exactly what
    // failed to decode and replaces any older copy.
    return AtomicFile::writeBytes(copy, bytes, nullptr,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               ? copy
               : QString();
}

} // namespace

QString DefaultUserName()
{
    if (const passwd *pw = ::getpwuid(::getuid())) {
        // "Full Name,Office" gives "Full Name". A blank GECOS field gives the login name, and an
        // account with no entry gives an empty text.
        const QString fullName =
            QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(u',', 0, 0).trimmed();
        if (!fullName.isEmpty())
            return fullName;
        if (pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
    }
    return {};
}

PrefsReadResult read(const AppPaths &paths, const QRect &mainWindow, PrefsRecord *prefs)
{
    const QString current = paths.prefsFile();
    PrefsReadResult result;

    // Only a regular file is read: a FIFO or a device at the name would hang the start.
    QByteArray bytes;
    const RegularFile::Status status = RegularFile::read(current, MaxPrefsBytes, &bytes);
    // Any status but Missing counts as an existing file. Only Ok bytes are decoded and copied, so
    // any other status gives the defaults with no copy kept.
    if (status != RegularFile::Status::Missing) {
        std::optional<QStringList> fields;
        if (status == RegularFile::Status::Ok)
            fields = PrefsFile::decode(bytes);
        if (fields) {
            prefs->setFields(*fields);
            result.source = PrefsReadResult::Source::File;
        } else {
            *prefs = defaultsFor(mainWindow);
            result.source = PrefsReadResult::Source::UnreadableFile;
            if (status == RegularFile::Status::Ok)
                result.keptCopy = keepCopy(current, bytes);
        }
    } else {
        *prefs = defaultsFor(mainWindow);
        result.source = PrefsReadResult::Source::Defaults;
    }

    // Whether the old file's alert is due depends on what RegularFile::taken reports for the
    // current name, not on whether that file was read.
    result.showOldPrefsAlert =
        !RegularFile::taken(current) && QFileInfo::exists(paths.oldPrefsFile());
    return result;
}

bool write(const AppPaths &paths, const PrefsRecord &prefs, const QRect &g, QString *error)
{
    // The record is copied, so the caller's prefs keep their geometry fields while the file gets
    // mainWindow.
    PrefsRecord record = prefs;
    record.wWide = QString::number(g.width());
    record.wHigh = QString::number(g.height());
    record.wTop = QString::number(g.y());
    record.wLeft = QString::number(g.x());

    const QByteArray content = PrefsFile::encode(record.fields());
    if (content.isEmpty()) {
        if (error)
            *error = QStringLiteral("The preferences could not be enciphered.");
        return false;
    }
    const QString path = paths.prefsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::writeBytes(path, content, error,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace varnolt::PrefsStore
