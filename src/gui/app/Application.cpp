#include "gui/app/Application.h"

#include "core/app/QuitSequence.h"
#include "core/app/Session.h"
#include "core/platform/AddressSpaceLimit.h"
#include "core/platform/SingleInstance.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/platform/DisplayLoss.h"
#include "gui/platform/QuitSignals.h"
#include "gui/widgets/MessageAlert.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>

namespace varnolt::Application {

int run(int argc, char *argv[])
{
    // Before any thread. Under an address-space limit too tight to start, the program says so
    // and ends at once, having read and written nothing; _Exit, as Qt's pool may wait at the
    // end for threads it never got.
    const quint64 limit = AddressSpaceLimit::current();
    if (!AddressSpaceLimit::fit(limit)) {
        std::fprintf(stderr, "%s\n", qPrintable(AddressSpaceLimit::notEnoughMemory(limit)));
        std::_Exit(EXIT_FAILURE);
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A logout, a shutdown, Ctrl+C or a closed terminal: until start-up has ended it ends the
    // process as it would any program (nothing the user changed is lost, and nothing half read
    // is written), from then on it quits through the quit sequence.
    QuitSignals quitSignals;

    // One running copy per user; a second one reads and writes nothing. So does a copy that
    // cannot tell whether another runs: the user is told what stands in the way.
    SingleInstance instance(AppPaths::standard());
    const SingleInstance::Result lock = instance.acquire();
    if (lock != SingleInstance::Result::Acquired && lock != SingleInstance::Result::Unavailable) {
        QObject::connect(&quitSignals, &QuitSignals::quitRequested, &qapp,
                         [] { QCoreApplication::exit(0); });
        quitSignals.start();
        tellAboutLock(instance);
        return 0;
    }
    if (!instance.message().isEmpty()) // runs, but cannot keep a second copy out
        tellAboutLock(instance);

    Session session(AppPaths::standard());
    Program program(session);
    // However the program is asked to end, it ends through the once-only quit sequence.
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &program.app(),
                     [&session] { Globals::DoQuit(session); });
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &program.app(),
                     [&session](QSessionManager &) { Globals::DoQuit(session); });
    QObject::connect(&program.app(), &App::opened, &quitSignals, &QuitSignals::start);
    // The platform ends the program by itself when the display goes away; what the quit
    // would keep is written first.
    DisplayLoss displayLoss([&session] { Globals::KeepBeforeForcedEnd(session); });
    program.start();
    return qapp.exec();
}

void tellAboutLock(const SingleInstance &instance)
{
    MessageAlert alert(instance.heading(), instance.message());
    alert.setAttribute(Qt::WA_DeleteOnClose, false);
    alert.setCommand(instance.command());
    alert.exec();
}

} // namespace varnolt::Application
