/*
 * Derives every folder and file path of the program by appending fixed names to the two roots,
 * rebuilding each one on every call. createFolders() makes the four deepest folders, which also
 * makes every level above them. removeStrayTemporaries() sweeps those folders and the data folder
 * for what interrupted saves left behind. It matches only the program's own file names followed by
 * a dot and six letters or digits, and the dated names in the archive folder.
 */
#include "core/platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace varnolt {

AppPaths AppPaths::standard()
{
    // The generic locations carry no application name; the fixed subfolders below supply it.
    return AppPaths(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                    QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

AppPaths::AppPaths(QString configRoot, QString dataRoot)
    : m_configRoot(std::move(configRoot))
    , m_dataRoot(std::move(dataRoot))
{
}

QString AppPaths::prefsFolder() const
{
    return m_configRoot + QStringLiteral("/Brackmoor Stuff/Varnolt");
}

QString AppPaths::dataFolder() const
{
    return m_dataRoot + QStringLiteral("/Brackmoor Stuff/Varnolt/Varnolt Data");
}

QString AppPaths::currentListsFolder() const
{
    return dataFolder() + QStringLiteral("/Current Lists");
}

QString AppPaths::archivedListsFolder() const
{
    return dataFolder() + QStringLiteral("/Archived Lists");
}

QString AppPaths::tempDataFolder() const
{
    return dataFolder() + QStringLiteral("/Temp Data");
}

QString AppPaths::shippingFile() const
{
    return currentListsFolder() + QStringLiteral("/shipping.txt");
}

QString AppPaths::expectedFile() const
{
    return currentListsFolder() + QStringLiteral("/expected.txt");
}

QString AppPaths::favoritesFile() const
{
    return dataFolder() + QStringLiteral("/Comic Favorites");
}

QString AppPaths::exclusionsFile() const
{
    return dataFolder() + QStringLiteral("/Comic Exclusions");
}

QString AppPaths::emailListFile() const
{
    return dataFolder() + QStringLiteral("/Email List");
}

QString AppPaths::rememberedSelectionsFile() const
{
    return tempDataFolder() + QStringLiteral("/Remembered Selections");
}

QString AppPaths::prefsFile() const
{
    return prefsFolder() + QStringLiteral("/Varnolt 1.5 Preferences");
}

QString AppPaths::oldPrefsFile() const
{
    return prefsFolder() + QStringLiteral("/Varnolt Preferences");
}

QString AppPaths::archivedListFile(const QString &rowName) const
{
    // A separator, a leading dot (which covers "." and "..") or a NUL could name something outside
    // the archive folder, so "../x" or ".." gives an empty text, while "2004-05-05" gives
    // "<archived lists>/2004-05-05.txt".
    if (rowName.isEmpty() || rowName.contains(u'/') || rowName.contains(u'\\')
        || rowName.startsWith(u'.') || rowName.contains(QChar(0)))
        return {};
    return archivedListsFolder() + u'/' + rowName + QStringLiteral(".txt");
}

bool AppPaths::createFolders() const
{
    // mkpath creates each missing level in turn and leaves existing ones as they are.
    bool ok = true;
    for (const QString &folder : {prefsFolder(), currentListsFolder(), archivedListsFolder(),
                                  tempDataFolder()})
        ok = QDir().mkpath(folder) && ok;
    return ok;
}

int AppPaths::removeStrayTemporaries() const
{
    // Escapes each name so its dots and spaces match literally, then joins them as alternatives of
    // one pattern.
    const auto own = [](const QStringList &names) {
        QStringList escaped;
        for (const QString &name : names)
            escaped << QRegularExpression::escape(name);
        return escaped.join(u'|');
    };
    const auto name = [](const QString &path) { return QFileInfo(path).fileName(); };
    // Folder -> the names of the files the program writes there. The calendar's file is
    // named by its store; the archives by their date.
    const QList<std::pair<QString, QString>> folders = {
        {prefsFolder(), own({name(prefsFile())})},
        {dataFolder(), own({name(favoritesFile()), name(exclusionsFile()), name(emailListFile()),
                            QStringLiteral("Varnolt Calendar.ics")})},
        {currentListsFolder(), own({name(shippingFile()), name(expectedFile())})},
        {archivedListsFolder(), QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}\\.txt")},
        {tempDataFolder(), own({name(rememberedSelectionsFile())})},
    };
    int removed = 0;
    for (const auto &[folder, names] : folders) {
        // Anchored at both ends: "shipping.txt.a1B2c3" matches, while "shipping.txt.tmp" (three
        // characters) or "shipping.txt.a1B2c3.x" does not.
        const QRegularExpression stray(QStringLiteral("^(?:%1)\\.[A-Za-z0-9]{6}$").arg(names));
        const QDir dir(folder);
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            // A link is kept even when its name matches, and the count rises only for a file whose
            // removal succeeded.
            if (!file.isSymLink() && stray.match(file.fileName()).hasMatch()
                && QFile::remove(file.filePath()))
                ++removed;
        }
    }
    return removed;
}

} // namespace varnolt
