#include "gui/app/Application.h"

#include "core/app/QuitSequence.h"
#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/platform/QuitSignals.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

namespace varnolt::Application {

int run(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A logout, a shutdown or Ctrl+C from here on waits for the start to end, then quits
    // through the quit sequence.
    QuitSignals quitSignals;

    Session session(AppPaths::standard());
    Program program(session);
    // However the program is asked to end, it ends through the once-only quit sequence.
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &program.app(),
                     [&session] { Globals::DoQuit(session); });
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &program.app(),
                     [&session](QSessionManager &) { Globals::DoQuit(session); });
    program.start();
    // Queued after App::Open, so the quit never writes the defaults over settings not yet read.
    QTimer::singleShot(0, &quitSignals, &QuitSignals::start);
    return qapp.exec();
}

} // namespace varnolt::Application
