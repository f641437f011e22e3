/*
 * Thin wrappers that run PrefsStore's read and write on the session's paths, preferences and
 * main-window geometry. PrefsRead marks the session as read so the quit writes the file back;
 * ApplyPreferences stores the edits, writes them, then refreshes the factors and the totals.
 */
#include "core/app/PrefsGlobals.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/prefs/PrefsStore.h"

namespace varnolt::Globals {

PrefsReadResult PrefsRead(Session &session)
{
    PrefsReadResult result = PrefsStore::read(session.paths, session.main.geometry, &session.prefs);
    // Set whatever result the read reports, so the quit's keep() step writes the preferences file
    // at quit.
    session.prefsRead = true;
    return result;
}

bool PrefsWrite(Session &session, QString *error)
{
    return PrefsStore::write(session.paths, session.prefs, session.main.geometry, error);
}

bool PrefsWriteAtQuit(Session &session, QString *error)
{
    return PrefsWrite(session, error);
}

bool ApplyPreferences(Session &session, const PrefsRecord &edited, QString *error)
{
    session.prefs = edited;
    const bool written = PrefsWrite(session, error);
    // The new tax and discount apply at once; the recount must use the new factors.
    GetTaxAndDiscount(session);
    CountSelectedTitles(session);
    return written;
}

} // namespace varnolt::Globals
