#pragma once

#include <QFont>

namespace varnolt {

// The program's font sizes are those of a desktop whose system font is 13 point (the small
// system font 11, list fonts 12 and 10). Here they keep that proportion to the desktop's own
// font, so a 12-point list is a little smaller than the desktop's normal text, whatever
// size the user chose for it. This is the one rule for every size a window gives a control:
// the system font, the small system font, the lists' fonts and the named point sizes.
namespace SystemFont {

inline constexpr double NormalPoints = 13.0;
inline constexpr double SmallPoints = 11.0;
inline constexpr double ListPoints = 12.0; // the release lists, find results and archives

// base (a control's font: its family and style) at the size that points stands for on this
// desktop. The size comes from the desktop's font, not from base, so controls given the same
// points show the same size whatever font their kind of widget starts with.
QFont sized(const QFont &base, double points);

} // namespace SystemFont
} // namespace varnolt
