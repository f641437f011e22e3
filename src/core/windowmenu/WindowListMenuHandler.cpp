/*
 * Handles one window's own entry. Each pass it makes itself active, refreshes the caption from the
 * window's current title, ticks the entry when that window heads windowOrder() and enables it; the
 * action shows the window.
 */
#include "core/windowmenu/WindowListMenuHandler.h"

#include "core/platform/PlatformWindow.h"
#include "core/platform/TextCut.h"
#include "core/platform/WindowSystem.h"
#include "core/windowmenu/DBCModule.h"
#include "core/windowmenu/NotifyingMenuItem.h"

namespace varnolt {

WindowListMenuHandler::WindowListMenuHandler(PlatformWindow *window, WindowSystem &windows)
    : m_window(window)
    , m_windows(windows)
{
    DBCModule::Require(window != nullptr, "WindowListMenuHandler");
    DBCModule::Ensure(m_window != nullptr, "WindowListMenuHandler");
}

QString WindowListMenuHandler::captionFor(const QString &title)
{
    return leftCharacters(title, CaptionLength);
}

void WindowListMenuHandler::EnableMenu(NotifyingMenuItem *item)
{
    item->setActiveHandler(this);
    item->setText(captionFor(m_window->title()));
    const QList<PlatformWindow *> order = m_windows.windowOrder();
    // An empty window order leaves the entry unticked.
    item->setChecked(!order.isEmpty() && order.first() == m_window);
    item->setEnabled(true);
}

bool WindowListMenuHandler::Action(NotifyingMenuItem *item)
{
    m_window->show();
    return true;
}

} // namespace varnolt
