#pragma once

#include "gui/widgets/QtPrompter.h"
#include "gui/platform/QtSoundPlayer.h"

#include <memory>

namespace varnolt {

class App;
class ArchiveCommands;
class CalendarCommands;
class FavoritesCommands;
class MailCommands;
class MainWindow;
class Menu;
class MenuCommands;
class OutputCommands;
class PrefsCommands;
class QuickFavoritesMenu;
class SelectionCommands;
class UpdatesCommands;
class Session;
class WeekOperations;
class WindowPlacer;

// One run of the program as start-up builds it: the platform's real facilities, the
// application object with the main window, the menu bar, and each subsystem's commands and
// windows. The constructor is the start order, top to bottom; start() then runs App::Open
// at the event loop's first turn. The program entry makes one over the standard paths; tests
// make one over a temporary home and put fakes in the session afterwards.
//
// A new subsystem adds its commands object here: one member and one line of the constructor.
class Program
{
public:
    // session must outlive the program. Week switches run the Globals loaders, or
    // weekOperations when given (tests).
    explicit Program(Session &session, WeekOperations *weekOperations = nullptr);
    ~Program();

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    App &app() const { return *m_app; }
    MainWindow &mainWindow() const;
    Menu &menu() const { return *m_menu; }
    SelectionCommands &selection() const { return *m_selection; }
    OutputCommands &output() const { return *m_output; }
    PrefsCommands &prefs() const { return *m_prefs; }
    ArchiveCommands &archives() const { return *m_archives; }
    UpdatesCommands &updates() const { return *m_updates; }
    MailCommands &mail() const { return *m_mail; }
    QuickFavoritesMenu &quickFavorites() const { return *m_quickFavorites; }
    FavoritesCommands &favorites() const { return *m_favorites; }
    CalendarCommands &calendar() const { return *m_calendar; }

    // Runs App::Open once the event loop turns.
    void start();

private:
    Session &m_session;
    QtSoundPlayer m_sounds;
    QtPrompter m_prompter;
    std::unique_ptr<App> m_app;
    std::unique_ptr<WindowPlacer> m_placer;
    Menu *m_menu = nullptr; // the main window's menu bar, owned by the window
    std::unique_ptr<MenuCommands> m_appCommands;
    std::unique_ptr<QuickFavoritesMenu> m_quickFavorites;
    std::unique_ptr<SelectionCommands> m_selection;
    std::unique_ptr<OutputCommands> m_output;
    std::unique_ptr<PrefsCommands> m_prefs;
    std::unique_ptr<ArchiveCommands> m_archives;
    std::unique_ptr<FavoritesCommands> m_favorites;
    std::unique_ptr<CalendarCommands> m_calendar;
    std::unique_ptr<UpdatesCommands> m_updates;
    std::unique_ptr<MailCommands> m_mail;
};

} // namespace varnolt
