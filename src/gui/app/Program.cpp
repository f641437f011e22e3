#include "gui/app/Program.h"

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Menu.h"
#include "gui/app/MenuCommands.h"
#include "gui/archives/ArchiveCommands.h"
#include "gui/calendar/CalendarCommands.h"
#include "gui/favorites/FavoritesCommands.h"
#include "gui/mail/MailCommands.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/MainWindowCommands.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"
#include "gui/output/OutputCommands.h"
#include "gui/platform/Resources.h"
#include "gui/platform/WindowPlacer.h"
#include "gui/prefs/PrefsCommands.h"
#include "gui/selection/SelectionCommands.h"
#include "gui/updates/UpdatesCommands.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace varnolt {

Program::Program(Session &session, WeekOperations *weekOperations)
    : m_session(session)
{
    // The platform's real sounds and dialogs, and the program icon on every window.
    session.setSoundPlayer(&m_sounds);
    session.setPrompter(&m_prompter);
    if (const QPixmap *icon = Resources::IconImage())
        QApplication::setWindowIcon(QIcon(*icon));

    // The application object with its main window, which the dialogs are modal to.
    m_app = weekOperations ? std::make_unique<App>(session, *weekOperations)
                           : std::make_unique<App>(session);
    MainWindow &window = m_app->mainWindow();
    m_prompter.setParentWindow(&window);
    // Every other window opens wholly on the screen that shows it.
    m_placer = std::make_unique<WindowPlacer>(&window);

    // The menu bar; an item that no subsystem binds only beeps.
    m_menu = new Menu;
    m_menu->setUnboundHandler([&session] { session.beep(); });
    window.installMenuBar(m_menu);

    // Each subsystem's commands and windows, one line each.
    m_appCommands = std::make_unique<MenuCommands>(session, *m_app);
    m_appCommands->registerCommands(*m_menu);
    MainWindowCommands::registerCommands(*m_menu, window);
    m_quickFavorites = std::make_unique<QuickFavoritesMenu>(session, window);
    m_selection = std::make_unique<SelectionCommands>(session, &window);
    m_selection->registerCommands(*m_menu);
    m_output = std::make_unique<OutputCommands>(session, window);
    m_output->registerCommands(*m_menu);
    m_prefs = std::make_unique<PrefsCommands>(session);
    m_prefs->registerCommands(*m_menu);
    m_archives = std::make_unique<ArchiveCommands>(session, window);
    m_archives->registerCommands(*m_menu);
    m_favorites = std::make_unique<FavoritesCommands>(session, window, *m_quickFavorites);
    m_favorites->registerCommands(*m_menu);
    m_calendar = std::make_unique<CalendarCommands>(session, &window);
    m_calendar->registerCommands(*m_menu);
    m_updates = std::make_unique<UpdatesCommands>(
        UpdatesCommands::contextFor(session, m_app->network(), &window));
    m_updates->registerCommands(*m_menu);
    session.setDataFilesUi(m_updates.get());
    m_app->setLaunchChecks(m_updates.get());
    // OpenSysPrefs: the e-mail settings live on our preferences window's Email pane.
    m_mail = std::make_unique<MailCommands>(session, *m_output, [this] {
        m_prefs->openOnPane(PreferencesWindow::Email);
    });
    m_mail->registerCommands(*m_menu);

    // The main window's entry in the Window menu.
    m_menu->registerWindow(&window);
}

Program::~Program()
{
    // The session may outlive the program (tests); it must not keep our sounds and dialogs.
    if (&m_session.sounds() == &m_sounds)
        m_session.setSoundPlayer(nullptr);
    if (&m_session.prompter() == &m_prompter)
        m_session.setPrompter(nullptr);
    if (&m_session.dataFilesUi() == m_updates.get())
        m_session.setDataFilesUi(nullptr);
    m_app->setLaunchChecks(nullptr);
}

MainWindow &Program::mainWindow() const
{
    return m_app->mainWindow();
}

void Program::start()
{
    QTimer::singleShot(0, m_app.get(), &App::Open);
}

} // namespace varnolt
