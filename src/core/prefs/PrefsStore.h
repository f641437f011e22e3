#pragma once

#include "core/prefs/PrefsReadResult.h"
#include "core/prefs/PrefsRecord.h"

#include <QRect>
#include <QString>

namespace varnolt {

class AppPaths;

// The preferences file "Varnolt 1.5 Preferences" in the preferences folder.
namespace PrefsStore {

// Fills *prefs from the preferences file when it can be read, else with the defaults, whose
// geometry fields are mainWindow (left, top, width, height) and whose user name is the system
// account's. A file that exists but cannot be read or deciphered gives the defaults and is
// copied aside first. Shows nothing: the result says whether PrefsAlert is due.
PrefsReadResult read(const AppPaths &paths, const QRect &mainWindow, PrefsRecord *prefs);

// Writes prefs (created 0600, replaced atomically) with the geometry fields taken from
// mainWindow, the others as they stand. Creates the preferences folder when it has gone.
// Returns false, with *error set, when the file could not be written; the old file is then
// untouched. Reports nothing to the user.
bool write(const AppPaths &paths, const PrefsRecord &prefs, const QRect &mainWindow,
           QString *error = nullptr);

// The user's name when there is no preferences file: the full name of the account running
// the program (its GECOS field up to the first comma), else its login name.
QString DefaultUserName();

} // namespace PrefsStore
} // namespace varnolt
