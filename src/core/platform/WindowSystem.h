#pragma once

#include <QList>
#include <QRect>

namespace varnolt {

class PlatformWindow;

// The platform's view of the open windows: their front-to-back order, the screen, and
// restacking. The windows supply the real one; tests supply a fake.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // The open windows, frontmost first.
    virtual QList<PlatformWindow *> windowOrder() const = 0;
    // The frontmost window that is not a floating (tool) window, or nullptr.
    virtual PlatformWindow *frontNonFloatingWindow() const = 0;
    // The main screen's area left free for windows.
    virtual QRect screenArea() const = 0;
    // Puts window directly behind reference.
    virtual void sendBehind(PlatformWindow *window, PlatformWindow *reference) = 0;
};

} // namespace varnolt
