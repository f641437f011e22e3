/*
 * Drives the Zoom Window item for a single window. EnableMenu claims the item only while this
 * window heads the window system's order and has a zoom box. Action swaps the window between the
 * screen's free area and the frame it saved when zooming, flipping m_isZoomed each time.
 */
#include "core/windowmenu/ZoomWindowMenuHandler.h"

#include "core/platform/PlatformWindow.h"
#include "core/platform/WindowSystem.h"
#include "core/windowmenu/DBCModule.h"

namespace varnolt {

ZoomWindowMenuHandler::ZoomWindowMenuHandler(PlatformWindow *window, WindowSystem &windows)
    : m_window(window)
    , m_windows(windows)
{
    DBCModule::Require(window != nullptr, "ZoomWindowMenuHandler");
    DBCModule::Ensure(m_window != nullptr, "ZoomWindowMenuHandler");
}

void ZoomWindowMenuHandler::EnableMenu(NotifyingMenuItem *item)
{
    const QList<PlatformWindow *> order = m_windows.windowOrder();
    // An empty window order claims nothing, so the item is left as the pass set it.
    if (!order.isEmpty() && order.first() == m_window && m_window->hasZoomBox())
        claim(item);
}

bool ZoomWindowMenuHandler::Action(NotifyingMenuItem *item)
{
    if (m_isZoomed) {
        m_window->setFrame(m_old);
    } else {
        m_old = m_window->frame();
        m_window->setFrame(m_windows.screenArea());
    }
    m_isZoomed = !m_isZoomed;
    return false;
}

} // namespace varnolt
