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
    // A quit before start-up read a file (a logout while its first message is open) leaves
    // that file alone: what is in memory then is only the defaults.
    QString error;
    if (session.prefsRead && !Globals::PrefsWriteAtQuit(session, &error))
        session.prompter().showMessage(QStringLiteral("Your settings could not be saved."), error);
    if (session.rememberedRead && !Globals::SaveRememberedSelections(session, &error))
        session.prompter().showMessage(
            QStringLiteral("Your selections could not be remembered for the next start."), error);

    QCoreApplication::exit(0);
}

} // namespace varnolt::Globals
