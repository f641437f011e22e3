/*
 * Places window frames by clamping each axis separately. keptWithin moves a frame into an area,
 * and centredOn centres one on another frame first. restored keeps a remembered frame where it was
 * unless no screen touches its title bar.
 */
#include "core/common/WindowPlacement.h"

#include <algorithm>

namespace varnolt::WindowPlacement {

namespace {

// The start of a span of length `size` moved as little as possible into [low, low + room).
int within(int start, int size, int low, int room)
{
    // Example: start 900, size 300, low 0, room 1000 clamps to 700; size 1200 gives 0.
    if (size >= room)
        return low;
    return std::clamp(start, low, low + room - size);
}

} // namespace

QRect keptWithin(const QRect &frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    return QRect(QPoint(within(frame.x(), frame.width(), area.x(), area.width()),
                        within(frame.y(), frame.height(), area.y(), area.height())),
                 frame.size());
}

QRect centredOn(const QSize &frameSize, const QRect &anchor, const QRect &area)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(anchor.center());
    return keptWithin(frame, area);
}

QRect restored(const QRect &frame, int titleBarHeight, const QList<QRect> &screens,
               const QRect &home)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), titleBarHeight));
    for (const QRect &screen : screens) {
        if (screen.intersects(titleBar))
            return frame;
    }
    return keptWithin(frame, home);
}

} // namespace varnolt::WindowPlacement
