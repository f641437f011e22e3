#include "gui/app/Application.h"

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/QtPrompter.h"

#include <QApplication>
#include <QTimer>

namespace varnolt::Application {

int run(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));
    QApplication::setQuitOnLastWindowClosed(false);

    Session session(AppPaths::standard());
    App app(session);
    QtPrompter prompter(&app.mainWindow());
    session.setPrompter(&prompter);

    // MENUS: app.setMenuBar(...) and the handler bindings go here.

    QTimer::singleShot(0, &app, &App::Open);
    return qapp.exec();
}

} // namespace varnolt::Application
