/*
 * Binds one window's minimise command to the shared item. The pass claims the item only when the
 * window system's frontmost non-floating window is this one, and the action collapses the window
 * only when it reports itself collapsible.
 */
#include "core/windowmenu/MinimizeWindowMenuHandler.h"

#include "core/platform/PlatformWindow.h"
#include "core/platform/WindowSystem.h"
#include "core/windowmenu/DBCModule.h"

namespace varnolt {

MinimizeWindowMenuHandler::MinimizeWindowMenuHandler(PlatformWindow *window, WindowSystem &windows)
    : m_window(window)
    , m_windows(windows)
{
    DBCModule::Require(window != nullptr, "MinimizeWindowMenuHandler");
    DBCModule::Ensure(m_window != nullptr, "MinimizeWindowMenuHandler");
}

void MinimizeWindowMenuHandler::EnableMenu(NotifyingMenuItem *item)
{
    if (m_windows.frontNonFloatingWindow() == m_window)
        claim(item);
}

bool MinimizeWindowMenuHandler::Action(NotifyingMenuItem *item)
{
    if (m_window->isCollapsible())
        m_window->collapse();
    return false;
}

} // namespace varnolt
