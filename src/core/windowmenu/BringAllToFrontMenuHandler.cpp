#include "core/windowmenu/BringAllToFrontMenuHandler.h"

#include "core/platform/PlatformWindow.h"
#include "core/platform/WindowSystem.h"

namespace varnolt {

BringAllToFrontMenuHandler::BringAllToFrontMenuHandler(WindowSystem &windows)
    : m_windows(windows)
{
}

bool BringAllToFrontMenuHandler::Action(NotifyingMenuItem *item)
{
    QList<PlatformWindow *> order = m_windows.windowOrder();
    if (order.isEmpty())
        return true;
    order.first()->show();
    // Showing may have changed the order; stack by the order as it now stands.
    order = m_windows.windowOrder();
    for (int i = 1; i < order.size(); ++i)
        m_windows.sendBehind(order.at(i), order.at(i - 1));
    return true;
}

void BringAllToFrontMenuHandler::EnableMenu(NotifyingMenuItem *item)
{
    if (!m_windows.windowOrder().isEmpty())
        claim(item);
}

} // namespace varnolt
