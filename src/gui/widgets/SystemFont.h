#pragma once

#include <QFont>

namespace varnolt {

// The program's font sizes are those of a desktop whose system font is 13 point (the small
// system font 11, list fonts 12 and 10). Here they keep that proportion to the desktop's own
// font, so a 12-point list is a little smaller than the desktop's normal text, whatever
// size the user chose for it.
namespace SystemFont {

inline constexpr double NormalPoints = 13.0;
inline constexpr double SmallPoints = 11.0;

// base (a control's font) at the size that points stands for.
QFont sized(const QFont &base, double points);

} // namespace SystemFont
} // namespace varnolt
