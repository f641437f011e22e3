#include "core/app/QuitSequence.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"

#include <QCoreApplication>

namespace varnolt::Globals {

void DoQuit(Session &session)
{
    if (session.quitStarted)
        return;
    session.quitStarted = true;

    // PREFS: Globals::PrefsWriteAtQuit(session) goes here, before the selections.

    // SELECTION: Globals::SaveRememberedSelections(session) goes here.

    QCoreApplication::exit(0);
}

} // namespace varnolt::Globals
