#include "gui/app/Application.h"

#include "core/app/Session.h"
#include "gui/app/Program.h"

#include <QApplication>

namespace varnolt::Application {

int run(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));
    QApplication::setQuitOnLastWindowClosed(false);

    Session session(AppPaths::standard());
    Program program(session);
    program.start();
    return qapp.exec();
}

} // namespace varnolt::Application
