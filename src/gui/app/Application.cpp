#include "gui/app/Application.h"

#include "core/app/QuitSequence.h"
#include "core/app/Session.h"
#include "core/platform/SingleInstance.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/widgets/QtPrompter.h"
#include "gui/platform/QuitSignals.h"

#include <QApplication>
#include <QSessionManager>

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

    // One running copy per user; a second one reads and writes nothing.
    SingleInstance instance(AppPaths::standard());
    if (instance.acquire() == SingleInstance::Result::HeldByAnother) {
        QObject::connect(&quitSignals, &QuitSignals::quitRequested, &qapp,
                         [] { QCoreApplication::exit(0); });
        quitSignals.start();
        QtPrompter prompter;
        prompter.showMessage(SingleInstance::AlreadyRunning);
        return 0;
    }

    Session session(AppPaths::standard());
    Program program(session);
    // However the program is asked to end, it ends through the once-only quit sequence.
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &program.app(),
                     [&session] { Globals::DoQuit(session); });
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &program.app(),
                     [&session](QSessionManager &) { Globals::DoQuit(session); });
    // Only once start-up has ended: a message box that start-up shows runs a loop of its own, in
    // which a signal would otherwise quit before the settings were read.
    QObject::connect(&program.app(), &App::opened, &quitSignals, &QuitSignals::start);
    program.start();
    return qapp.exec();
}

} // namespace varnolt::Application
