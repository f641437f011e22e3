#include "gui/app/Application.h"

#include "core/app/Session.h"
#include "core/mainwindow/WeekOperations.h"
#include "core/releases/ShippingListReader.h"
#include "core/app/Globals.h"
#include "gui/app/App.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/QtPrompter.h"

#include <QApplication>
#include <QTimer>

namespace varnolt::Application {

namespace {

// Interim binding until the selection engine's loaders are on this branch: the lists
// alone, without ticks or week memory.
class ReaderOnlyWeekOperations : public WeekOperations
{
public:
    bool fullLoad(Session &s, Week w) override { return listOnlyLoad(s, w); }
    bool listOnlyLoad(Session &s, Week w) override
    {
        const QString path = w == Week::This ? s.paths.shippingFile() : s.paths.expectedFile();
        if (!ReadShippingList(s, path, PriceRule::LeadingDollar, SortHeadingStep::Late))
            return false;
        Globals::FormatDate(s);
        return true;
    }
    void storeShownTicks(Session &) override {}
    void restoreTicks(Session &, Week) override {}
    void recount(Session &) override {}
};

} // namespace

int run(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnolt"));
    QApplication::setOrganizationName(QStringLiteral("Brackmoor Stuff"));
    QApplication::setQuitOnLastWindowClosed(false);

    Session session(AppPaths::standard());
    ReaderOnlyWeekOperations weekOperations;
    App app(session, weekOperations);
    QtPrompter prompter(&app.mainWindow());
    session.setPrompter(&prompter);

    // MENUS: app.setMenuBar(...) and the handler bindings go here.

    QTimer::singleShot(0, &app, &App::Open);
    return qapp.exec();
}

} // namespace varnolt::Application
