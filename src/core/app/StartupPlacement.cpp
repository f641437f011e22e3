/*
 * Computes the main window's start-up rectangle from the stored size and position settings,
 * turning each setting's text into whole pixels.
 */
#include "core/app/StartupPlacement.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/platform/Val.h"
#include "core/prefs/PrefsRecord.h"

#include <algorithm>
#include <cmath>

namespace varnolt {

namespace {

// A whole number of pixels from a setting's text; far-off values are held to what a window
// coordinate can be.
int wholePixels(double value)
{
    // This is 2^24 pixels. NaN and infinities give 0; any other value is clamped and then
    // truncated toward zero, so -3.7 gives -3.
    constexpr double Limit = 1 << 24;
    if (!std::isfinite(value))
        return 0;
    return int(std::trunc(std::clamp(value, -Limit, Limit)));
}

} // namespace

QRect startupPlacement(const PrefsRecord &prefs, const QRect &current, const QRect &available)
{
    QRect placed = current;
    if (PrefsRecord::isTrue(prefs.RememSizeCheckValue)) {
        const double width = Val(prefs.wWide);
        placed.setWidth(width < MainWindowState::DefaultWidth ? MainWindowState::DefaultWidth
                                                              : wholePixels(width));
        placed.setHeight(wholePixels(Val(prefs.wHigh)));
    }
    if (PrefsRecord::isTrue(prefs.RememPosCheckValue)) {
        placed.moveTop(wholePixels(Val(prefs.wTop)));
        placed.moveLeft(wholePixels(Val(prefs.wLeft)));
    } else {
        // Centres the window within the available width: a 1440-wide area at left 0 and an
        // 800-wide window give 720 - 400 = 320.
        const double left = available.width() / 2.0 - placed.width() / 2.0;
        placed.moveLeft(available.left() + wholePixels(left));
    }
    return placed;
}

} // namespace varnolt
