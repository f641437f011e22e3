#pragma once

#include <QRect>

namespace varnolt {

struct PrefsRecord;

// Where start-up puts the main window. `current` is the window as created (content area:
// left, top, width, height), `available` the main screen's available area.
//
// With "remember size" on, the stored width is used but never below 688, and the stored
// height as it stands (the window's own minimum applies later). With "remember position"
// on, the stored top and left are used as they stand; otherwise the window is centred
// horizontally on the available area and keeps its top. Texts that are not numbers read 0.
QRect startupPlacement(const PrefsRecord &prefs, const QRect &current, const QRect &available);

} // namespace varnolt
