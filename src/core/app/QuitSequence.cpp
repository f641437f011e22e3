#include "core/app/QuitSequence.h"

#include "core/app/PrefsGlobals.h"
#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"

#include <QCoreApplication>

namespace varnolt::Globals {

void DoQuit(Session &session)
{
    if (session.quitStarted)
        return;
    session.quitStarted = true;

    // The quit goes on when a file cannot be written; the user is told what was not kept.
    QString error;
    if (!Globals::PrefsWriteAtQuit(session, &error))
        session.prompter().showMessage(
            QStringLiteral("Your settings could not be saved. %1").arg(error));
    if (!Globals::SaveRememberedSelections(session, &error))
        session.prompter().showMessage(
            QStringLiteral("Your selections could not be remembered for the next start. %1")
                .arg(error));

    QCoreApplication::exit(0);
}

} // namespace varnolt::Globals
