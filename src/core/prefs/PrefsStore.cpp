#include "core/prefs/PrefsStore.h"

#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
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

// Keeps an unreadable preferences file beside itself before the defaults replace it.
QString keepCopy(const QString &path)
{
    const QString copy = path + QStringLiteral(" (unreadable)");
    QFile::remove(copy);
    return QFile::copy(path, copy) ? copy : QString();
}

} // namespace

QString DefaultUserName()
{
    if (const passwd *pw = ::getpwuid(::getuid())) {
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

    if (QFileInfo::exists(current)) {
        QFile file(current);
        std::optional<QStringList> fields;
        if (file.open(QIODevice::ReadOnly))
            fields = PrefsFile::decode(file.readAll());
        if (fields) {
            prefs->setFields(*fields);
            result.source = PrefsReadResult::Source::File;
        } else {
            *prefs = defaultsFor(mainWindow);
            result.source = PrefsReadResult::Source::UnreadableFile;
            if (file.isOpen())
                result.keptCopy = keepCopy(current);
        }
    } else {
        *prefs = defaultsFor(mainWindow);
        result.source = PrefsReadResult::Source::Defaults;
    }

    result.showOldPrefsAlert =
        !QFileInfo::exists(current) && QFileInfo::exists(paths.oldPrefsFile());
    return result;
}

bool write(const AppPaths &paths, const PrefsRecord &prefs, const QRect &g, QString *error)
{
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
