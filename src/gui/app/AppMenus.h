#pragma once

#include "gui/app/AppScriptRunner.h"
#include "gui/app/Menu.h"
#include "gui/platform/QtSoundPlayer.h"

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

namespace varnolt {

class MenuCommands;
class QuickFavoritesMenu;
class Session;

// What the application object plugs in around its main window: the menu bar with the
// application's commands, the Window menu entry of the main window, the quick favorites
// pop-up of the release lists, the program icon, the real sound player and the script runner.
//
// Start-up order: create this (the menu bar exists from then on), create the main window,
// give it menuBar() (the window takes it), then attach() the window.
class AppMenus : public QObject
{
    Q_OBJECT

public:
    // Installs the sound player on the session (removed again by the destructor) and makes
    // IconImage the windows' icon.
    explicit AppMenus(Session &session, QObject *parent = nullptr);
    ~AppMenus() override;

    Menu *menuBar() const { return m_menu; }
    MenuCommands *commands() const { return m_commands; }
    QuickFavoritesMenu *quickFavorites() const { return m_quickFavorites; }
    // The runner of the scripts (OpenSysPrefs, iCalAddEvents, iCalDeleteEvents).
    ScriptRunner &scripts() { return m_scripts; }

    // Binds the commands to the window's controls, gives the window its Window menu entry
    // and fills its pop-up (ContextualMenu1; none: no pop-up).
    void attach(QWidget *mainWindow, QMenu *contextualMenu);

private:
    Session &m_session;
    QtSoundPlayer m_sounds;
    AppScriptRunner m_scripts{m_session};
    QPointer<Menu> m_menu;
    MenuCommands *m_commands = nullptr;
    QuickFavoritesMenu *m_quickFavorites = nullptr;
};

} // namespace varnolt
