#pragma once

#include "core/windowmenu/AbstractMenuHandler.h"

#include <QRect>

namespace varnolt {

class PlatformWindow;
class WindowSystem;

// "Zoom Window" for one window: claims the item while that window is frontmost and can be
// zoomed. Choosing it toggles between the window's own frame and the screen's free area; the
// frame saved at the zoom is restored even when the user resized the zoomed window.
class ZoomWindowMenuHandler : public AbstractMenuHandler
{
public:
    // Require: window not null. Ensure: the handler holds it.
    ZoomWindowMenuHandler(PlatformWindow *window, WindowSystem &windows);

    PlatformWindow *window() const { return m_window; }

protected:
    void EnableMenu(NotifyingMenuItem *item) override;
    bool Action(NotifyingMenuItem *item) override;

private:
    PlatformWindow *m_window;
    WindowSystem &m_windows;
    QRect m_old; // oldLeft, oldTop, oldWidth, oldHeight
    bool m_isZoomed = false;
};

} // namespace varnolt
