#include "core/platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace varnolt {

AppPaths AppPaths::standard()
{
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

} // namespace varnolt
