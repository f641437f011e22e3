#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace varnolt::WindowPlacement {

// A window's frame (decorations included) moved as little as it takes to lie wholly inside
// area. A frame wider or taller than area keeps its size and is put at area's left or top
// edge, so its title bar stays in reach. An empty area leaves the frame as it is.
QRect keptWithin(const QRect &frame, const QRect &area);

// A frame of frameSize centred on anchor (another window's frame), then kept within area.
QRect centredOn(const QSize &frameSize, const QRect &anchor, const QRect &area);

// Where a remembered frame comes back: where it was while some of its title bar (its top
// titleBarHeight rows) lies on one of screens (their free areas), so it can still be taken
// and moved; otherwise kept within home (keptWithin).
QRect restored(const QRect &frame, int titleBarHeight, const QList<QRect> &screens,
               const QRect &home);

} // namespace varnolt::WindowPlacement
