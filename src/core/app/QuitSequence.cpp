#include "core/app/QuitSequence.h"

#include "core/app/PrefsGlobals.h"
#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"

#include <QCoreApplication>
#include <QtDebug>

#include <functional>

namespace varnolt::Globals {

namespace {

// The writes of the quit; tell() hears what was not kept. A quit before start-up read a file
// (a quit while its first message is open) leaves that file alone: what is in memory then is
// only the defaults. So does a quit before either week's list was shown (the no-data alert's
// Quit): nothing could be ticked, and the remembered titles stay as they were read.
void keep(Session &session, const std::function<void(const QString &, const QString &)> &tell)
{
    QString error;
    if (session.prefsRead && !Globals::PrefsWriteAtQuit(session, &error))
        tell(QStringLiteral("Your settings could not be saved."), error);
    const bool weekLoaded = session.main.twLoaded || session.main.nwLoaded;
    if (session.rememberedRead && weekLoaded && !Globals::SaveRememberedSelections(session, &error))
        tell(QStringLiteral("Your selections could not be remembered for the next start."), error);
}

} // namespace

void DoQuit(Session &session)
{
    if (session.quitStarted)
        return;
    session.quitStarted = true;
    Q_EMIT session.quitStarting();
    // The quit goes on when a file cannot be written; the user is told what was not kept.
    keep(session, [&session](const QString &heading, const QString &error) {
        session.prompter().showMessage(heading, error);
    });
    QCoreApplication::exit(0);
}

void KeepBeforeForcedEnd(Session &session)
{
    if (session.quitStarted)
        return;
    session.quitStarted = true;
    Q_EMIT session.quitStarting();
    keep(session, [](const QString &heading, const QString &error) {
        qWarning().noquote() << heading << error;
    });
}

} // namespace varnolt::Globals
