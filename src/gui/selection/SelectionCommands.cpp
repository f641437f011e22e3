#include "gui/selection/SelectionCommands.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "gui/platform/CommandRegistry.h"
#include "gui/selection/CurrentList.h"

#include <QAction>
#include <QEvent>

namespace varnolt {

SelectionCommands::SelectionCommands(Session &session, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    // Every recount refills the Current Selections list; the first one makes the window.
    connect(&session.selection, &SelectionState::totalsChanged, this, [this] { currentList(); });
}

void SelectionCommands::registerCommands(CommandRegistry &menu)
{
    m_menu = &menu;
    menu.bind(u"ToolsShowSelectionSummary", [this] { ToolsShowSelectionSummary_Action(); });
    menu.bind(u"ComicFavoritesSelectAllFavorites",
              [this] { ComicFavoritesSelectAllFavorites_Action(); });
}

CurrentList &SelectionCommands::currentList()
{
    if (!m_currentList) {
        m_currentList = new CurrentList(m_session.selection, m_mainWindow);
        // Closing the window by its own close box keeps the caption in step as well.
        m_currentList->installEventFilter(this);
    }
    return *m_currentList;
}

void SelectionCommands::ToolsShowSelectionSummary_Action()
{
    CurrentList &summary = currentList();
    if (summary.isVisible()) {
        summary.hide();
    } else {
        summary.show();
        summary.raise();
    }
    showSummaryCaption(summary.isVisible());
}

void SelectionCommands::ComicFavoritesSelectAllFavorites_Action()
{
    Globals::SelectFavorites(m_session);
}

void SelectionCommands::showSummaryCaption(bool windowShown)
{
    if (QAction *item = m_menu ? m_menu->item(u"ToolsShowSelectionSummary") : nullptr)
        item->setText(windowShown ? QStringLiteral("Hide Selection Summary")
                                  : QStringLiteral("Show Selection Summary"));
}

bool SelectionCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window is watched; it is not looked at through the pointer, which a window
    // being destroyed no longer is.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        showSummaryCaption(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

} // namespace varnolt
