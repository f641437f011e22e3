/*
 * Ties the menu bar and its commands to the session. The constructor lends the session this
 * object's sound player and sets the application icon. attach wires up the commands, the Window
 * menu entry and the quick-favorites pop-up, and the destructor takes the sound player back.
 */
#include "gui/app/AppMenus.h"

#include "core/app/Session.h"
#include "gui/app/Menu.h"
#include "gui/app/MenuCommands.h"
#include "gui/app/Resources.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"

#include <QApplication>
#include <QIcon>

namespace varnolt {

AppMenus::AppMenus(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_menu(new Menu)
{
    m_session.setSoundPlayer(&m_sounds);
    if (const QPixmap *icon = Resources::IconImage())
        QApplication::setWindowIcon(QIcon(*icon));
}

AppMenus::~AppMenus()
{
    // Cleared so the session keeps no pointer to m_sounds once this object goes.
    m_session.setSoundPlayer(nullptr);
    // A bar that no window took is still ours.
    if (m_menu && !m_menu->parent())
        delete m_menu;
}

void AppMenus::attach(QWidget *mainWindow, QMenu *contextualMenu)
{
    m_commands = new MenuCommands(m_session, *m_menu, mainWindow, this);
    m_commands->bindAll();
    m_menu->registerWindow(mainWindow);
    if (contextualMenu)
        m_quickFavorites = new QuickFavoritesMenu(m_session, contextualMenu, mainWindow, this);
}

} // namespace varnolt
