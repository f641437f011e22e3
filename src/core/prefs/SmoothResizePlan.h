#pragma once

#include <QRect>

namespace varnolt {

// Where a window goes when it is resized with one corner kept in place. anchor 0 keeps the
// top-left corner, 1 the top-right, 2 the bottom-left, 3 the bottom-right; any other value
// keeps no corner: no animation, the window takes the new size at its present top-left.
// The frame (title bar and border included) moves by the same amounts as the content,
// since the border around the content has a fixed size.
struct SmoothResizePlan
{
    QRect frame;    // the frame to slide to
    QRect geometry; // the content rectangle at the end: position by the anchor, new size
    bool animate = false;

    static SmoothResizePlan make(const QRect &frame, const QRect &geometry, int newWidth,
                                 int newHeight, int anchor);
};

} // namespace varnolt
