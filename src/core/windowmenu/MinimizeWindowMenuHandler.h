#pragma once

#include "core/windowmenu/AbstractMenuHandler.h"

namespace varnolt {

class PlatformWindow;
class WindowSystem;

// "Minimize Window" for one window: claims the item while that window is the frontmost
// non-floating window (a floating window in front does not matter); choosing it minimises
// the window when the platform allows, and otherwise does nothing.
class MinimizeWindowMenuHandler : public AbstractMenuHandler
{
public:
    // Require: window not null. Ensure: the handler holds it.
    MinimizeWindowMenuHandler(PlatformWindow *window, WindowSystem &windows);

    PlatformWindow *window() const { return m_window; }

protected:
    void EnableMenu(NotifyingMenuItem *item) override;
    bool Action(NotifyingMenuItem *item) override;

private:
    PlatformWindow *m_window;
    WindowSystem &m_windows;
};

} // namespace varnolt
