/*
 * Reads and writes the preferences through a Session. PrefsRead decodes the file into
 * session.prefs, or falls back to defaults built from the main window's current geometry and the
 * account's name. PrefsWrite encodes session.prefs with the window geometry of that moment stamped
 * in, then replaces the file atomically.
 */
#include "core/prefs/PrefsGlobals.h"

#include "core/app/Session.h"
#include "core/platform/AtomicFile.h"
#include "core/prefs/PrefsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace varnolt::Globals {

namespace {

PrefsRecord defaultsFor(const Session &session)
{
    const QRect &g = session.main.geometry;
    return PrefsRecord::defaults(g.width(), g.height(), g.y(), g.x(), DefaultUserName());
}

// Keeps an unreadable preferences file beside itself before the defaults replace it.
QString keepCopy(const QString &path)
{
    // QFile::copy will not overwrite an existing file, so any older copy is removed first. An
    // empty result means no copy was kept.
    const QString copy = path + QStringLiteral(" (unreadable)");
    QFile::remove(copy);
    return QFile::copy(path, copy) ? copy : QString();
}

} // namespace

QString DefaultUserName()
{
    if (const passwd *pw = ::getpwuid(::getuid())) {
        // The GECOS field is cut at its first comma and trimmed, so "Full Name,Office,Phone" gives
        // "Full Name". An empty or blank field falls through to the login name.
        const QString fullName =
            QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(u',', 0, 0).trimmed();
        if (!fullName.isEmpty())
            return fullName;
        if (pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
    }
    return {};
}

PrefsReadResult PrefsRead(Session &session)
{
    const QString current = session.paths.prefsFile();
    PrefsReadResult result;

    if (QFileInfo::exists(current)) {
        QFile file(current);
        std::optional<QStringList> fields;
        // A file that exists but cannot be opened leaves fields empty. It then counts as
        // unreadable, and no copy is kept.
        if (file.open(QIODevice::ReadOnly))
            fields = PrefsFile::decode(file.readAll());
        if (fields) {
            session.prefs.setFields(*fields);
            result.source = PrefsReadResult::Source::File;
        } else {
            session.prefs = defaultsFor(session);
            result.source = PrefsReadResult::Source::UnreadableFile;
            if (file.isOpen())
                result.keptCopy = keepCopy(current);
        }
    } else {
        session.prefs = defaultsFor(session);
        result.source = PrefsReadResult::Source::Defaults;
    }

    // The alert is due only when the current file is absent. Reading never creates that file, so
    // only a write ends the alert.
    result.showOldPrefsAlert =
        !QFileInfo::exists(current) && QFileInfo::exists(session.paths.oldPrefsFile());
    return result;
}

bool PrefsWrite(Session &session, QString *error)
{
    // Works on a copy, so session.prefs keeps the geometry it had while the file gets the window
    // as it is now.
    PrefsRecord record = session.prefs;
    const QRect &g = session.main.geometry;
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
    const QString path = session.paths.prefsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::writeBytes(path, content, error,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool PrefsWriteAtQuit(Session &session, QString *error)
{
    return PrefsWrite(session, error);
}

} // namespace varnolt::Globals
