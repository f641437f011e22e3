#pragma once

#include "core/prefs/PrefsReadResult.h"

#include <QString>

namespace varnolt {

class Session;

namespace Globals {

// Fills session.prefs once at start-up (after the folders exist, before any setting is
// read): from "Varnolt 1.5 Preferences" when it can be read, else from the defaults, whose
// geometry fields are session.main.geometry as it stands and whose user name is the system
// account's. A file that exists but cannot be read or deciphered gives the defaults and is
// copied aside first. Shows nothing: the result says whether PrefsAlert is due.
PrefsReadResult PrefsRead(Session &session);

// Writes session.prefs to "Varnolt 1.5 Preferences" (created 0600, replaced atomically), the
// geometry fields taken from session.main.geometry at this moment, the others as they stand.
// Creates the preferences folder when it has gone. Returns false, with *error set, when the
// file could not be written; the old file is then untouched. Reports nothing to the user.
bool PrefsWrite(Session &session, QString *error = nullptr);

// The first step of the quit sequence; writes exactly what PrefsWrite writes.
bool PrefsWriteAtQuit(Session &session, QString *error = nullptr);

// The user's name when there is no preferences file: the full name of the account running
// the program (its GECOS field up to the first comma), else its login name.
QString DefaultUserName();

} // namespace Globals
} // namespace varnolt
