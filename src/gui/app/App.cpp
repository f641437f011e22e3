#include "gui/app/App.h"

#include "core/app/Globals.h"
#include "core/app/GlobalsWeekOperations.h"
#include "core/app/Session.h"
#include "core/app/StartupPlacement.h"
#include "core/common/WindowPlacement.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/Val.h"
#include "core/updates/DataFileInstall.h"
#include "core/updates/LaunchChecks.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/prefs/PrefsStartup.h"

#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QScreen>
#include <QStyle>

namespace varnolt {

App::App(Session &session, QObject *parent)
    : App(session, std::make_unique<GlobalsWeekOperations>(session), nullptr, parent)
{
}

App::App(Session &session, WeekOperations &weekOperations, QObject *parent)
    : App(session, nullptr, &weekOperations, parent)
{
}

App::App(Session &session, std::unique_ptr<WeekOperations> own, WeekOperations *weekOperations,
         QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_network(new QNetworkAccessManager(this))
    , m_ownWeekOperations(std::move(own))
    , m_mainWindow(std::make_unique<MainWindow>(
          session, weekOperations ? *weekOperations : *m_ownWeekOperations))
{
    setObjectName(QStringLiteral("App"));
}

App::~App() = default;

void App::FileQuit_Action()
{
    Globals::DoQuit(m_session);
}

void App::Open()
{
    MainWindow &window = *m_mainWindow;

    if (!m_session.paths.createFolders()) {
        m_session.prompter().showMessage(
            QStringLiteral("Varnolt could not create its folders."),
            QStringLiteral("Lists, favorites and settings cannot be read or kept until %1 and "
                           "%2 can be made.")
                .arg(isolated(QDir::toNativeSeparators(m_session.paths.prefsFolder())),
                     isolated(QDir::toNativeSeparators(m_session.paths.dataFolder()))));
    }
    // Left by a save that was killed before its rename, and by an install of the weekly lists
    // killed between its two renames.
    m_session.paths.removeStrayTemporaries();
    QString repairError;
    if (!DataFileInstall::repairInterruptedInstall(m_session.paths, &repairError)) {
        // The two lists may be of different weeks until a later start or check finishes it.
        m_session.prompter().showMessage(
            QStringLiteral("An update of the comic release data files was cut short."),
            QStringLiteral("The files could not be put in order. %1").arg(repairError));
    }

    // Without a preferences file the defaults take the window's geometry as created.
    m_session.main.geometry = window.contentGeometry();
    const PrefsReadResult read = Globals::PrefsRead(m_session);
    const PrefsRecord &prefs = m_session.prefs;

    // A stored number outside the tabs leaves the first tab shown.
    window.setTab(ValInt(prefs.TabChoicePopupValue, 0, PublisherTable::Count - 1, 0));

    if (m_launchChecks) {
        if (PrefsRecord::isTrue(prefs.AppUpdateCheckValue))
            m_launchChecks->armVersionCheck();
        if (PrefsRecord::isTrue(prefs.FileUpdateCheckValue))
            m_launchChecks->armDataFileCheck();
    }

    placeMainWindow();
    window.show();
    window.raise();
    window.activateWindow();
    // Reported over the shown window: an alert opened before it would end up behind it,
    // modal and out of reach.
    Globals::ReportPrefsRead(m_session, read, &window);

    // The keyword lists and remembered titles first: this week's full load uses them.
    Globals::LoadFavoritesData(m_session);
    Globals::LoadExclusionsData(m_session);
    Globals::LoadRememData(m_session);
    Globals::GetTaxAndDiscount(m_session);
    Globals::CheckForData(m_session);
    Q_EMIT opened();
}

void App::placeMainWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    MainWindow &window = *m_mainWindow;
    window.setContentGeometry(startupPlacement(m_session.prefs, window.contentGeometry(), available));
    // A remembered place whose title bar is on no screen (a screen since removed or made
    // smaller) brings the whole window back onto the main screen; while some of the title bar
    // can still be taken, the window stays exactly where it was, partly off the screen or
    // not. Before the window manager has framed the window its decorations are not known;
    // the style's title bar and frame stand in for them.
    const QStyle *style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QRect inner = window.geometry();
    const QRect outer = inner.marginsAdded(QMargins(border, titleBar, border, border));
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens << s->availableGeometry();
    const QRect placed = WindowPlacement::restored(outer, titleBar, screens, available);
    if (placed != outer)
        window.setGeometry(inner.translated(placed.topLeft() - outer.topLeft()));
}

} // namespace varnolt
