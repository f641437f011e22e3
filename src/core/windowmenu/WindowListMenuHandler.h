#pragma once

#include "core/windowmenu/AbstractMenuHandler.h"

#include <QString>

namespace varnolt {

class PlatformWindow;
class WindowSystem;

// A window's own entry of the Window menu: always claims it, keeps its caption at the first
// 31 characters of the window's title and ticks it while the window is frontmost; choosing it
// brings the window to the front.
class WindowListMenuHandler : public AbstractMenuHandler
{
public:
    static constexpr int CaptionLength = 31;

    // Require: window not null. Ensure: the handler holds it.
    WindowListMenuHandler(PlatformWindow *window, WindowSystem &windows);

    PlatformWindow *window() const { return m_window; }

    // The entry caption for a window title: its first CaptionLength characters, a character of
    // two UTF-16 units counted once and never parted.
    static QString captionFor(const QString &title);

protected:
    void EnableMenu(NotifyingMenuItem *item) override;
    bool Action(NotifyingMenuItem *item) override;

private:
    PlatformWindow *m_window;
    WindowSystem &m_windows;
};

} // namespace varnolt
