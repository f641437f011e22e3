#include "gui/app/Application.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/releases/ShippingListReader.h"
#include "gui/app/AppMenus.h"
#include "gui/app/Menu.h"
#include "gui/mainwindow/MainWindow.h"

#include <QApplication>

namespace varnolt::Application {

int run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));

    Session session(AppPaths::standard());
    session.paths.createFolders();
    session.prefs = PrefsRecord::defaults(MainWindowState::DefaultWidth,
                                          MainWindowState::DefaultHeight, 0, 0);

    AppMenus menus(session);
    MainWindow window(session);
    Menu *bar = menus.menuBar();
    window.setMenuBar(bar);
    bar->bind(u"FileQuit", [&window] { window.close(); });
    menus.attach(&window, nullptr);
    window.show();

    if (ReadShippingList(session, session.paths.shippingFile(), PriceRule::LeadingDollar,
                         SortHeadingStep::Late))
        Globals::FormatDate(session);

    return app.exec();
}

} // namespace varnolt::Application
