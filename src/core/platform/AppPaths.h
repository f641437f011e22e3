#pragma once

#include <QString>

namespace varnolt {

// Where the program keeps its files. The preferences folder (PrefsFolder) is
// <config>/Brackmoor Stuff/Varnolt; the data folder (DataFolder) is
// <data>/Brackmoor Stuff/Varnolt/Varnolt Data with "Current Lists", "Archived Lists" and
// "Temp Data" below it. Every path is rebuilt by name on each call; nothing is cached but
// the two roots.
class AppPaths
{
public:
    // The roots are the user's configuration and data locations (XDG on Linux).
    static AppPaths standard();
    // Roots given explicitly, for tests.
    AppPaths(QString configRoot, QString dataRoot);

    QString prefsFolder() const;
    QString dataFolder() const;
    QString currentListsFolder() const;
    QString archivedListsFolder() const;
    QString tempDataFolder() const;

    QString shippingFile() const;          // this week's list
    QString expectedFile() const;          // next week's list
    QString favoritesFile() const;         // "Comic Favorites"
    QString exclusionsFile() const;        // "Comic Exclusions"
    QString emailListFile() const;         // "Email List"
    QString rememberedSelectionsFile() const;
    QString prefsFile() const;             // "Varnolt 1.5 Preferences"
    QString oldPrefsFile() const;          // "Varnolt Preferences"

    // The archived list named by an archive row (a date such as 2004-05-05), or an empty
    // text when the name could reach outside "Archived Lists".
    QString archivedListFile(const QString &rowName) const;

    // Creates every level of both trees that is missing; existing folders and their files
    // are left alone. Returns false when a level could not be created.
    bool createFolders() const;

    // Removes what a save of one of the program's own files leaves when the program is killed
    // between naming its temporary and renaming it over the file: "<name>.XXXXXX" (six
    // letters or digits) beside the file, in the program's own folders, for the program's own
    // file names only. Anything else is left alone. Returns the number removed.
    int removeStrayTemporaries() const;

private:
    QString m_configRoot;
    QString m_dataRoot;
};

} // namespace varnolt
