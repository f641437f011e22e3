#pragma once

#include "core/prefs/PrefsReadResult.h"

#include <QString>

namespace varnolt {

class Session;
struct PrefsRecord;

// The preferences operations under their own names, on the whole session (PrefsStore does the
// file work). The geometry fields are the main window's as it stands (session.main.geometry).
namespace Globals {

// Fills session.prefs once at start-up (after the folders exist, before any setting is read):
// see PrefsStore::read.
PrefsReadResult PrefsRead(Session &session);

// Writes session.prefs: see PrefsStore::write.
bool PrefsWrite(Session &session, QString *error = nullptr);

// The first step of the quit sequence; writes exactly what PrefsWrite writes.
bool PrefsWriteAtQuit(Session &session, QString *error = nullptr);

// What closing the preferences window does with the settings it shows: they become
// session.prefs, the preferences file is written, the tax and discount factors are
// recomputed and the totals recounted with them. Returns false, with *error set, when the
// file could not be written; the settings are in force for the run all the same.
bool ApplyPreferences(Session &session, const PrefsRecord &edited, QString *error = nullptr);

} // namespace Globals
} // namespace varnolt
