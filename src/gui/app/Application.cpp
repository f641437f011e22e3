#include "gui/app/Application.h"

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/AppMenus.h"
#include "gui/app/Menu.h"
#include "gui/app/MenuCommands.h"
#include "gui/selection/CurrentList.h"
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

    // The menu bar with the application's commands, the main window's Window menu entry and
    // pop-up, the program icon, the sound player.
    AppMenus menus(session);
    app.setMenuBar(menus.menuBar());
    menus.attach(&app.mainWindow(), app.mainWindow().contextualMenu());
    menus.commands()->setSelectionSummaryWindow([&app]() -> QWidget * { return &app.currentList(); });

    QTimer::singleShot(0, &app, &App::Open);
    return qapp.exec();
}

} // namespace varnolt::Application
