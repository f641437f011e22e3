/*
 * Builds a resize plan by moving the edges that lie away from the kept corner, for both the frame
 * and the content, by the size change. For content at (100,50) sized 200x100, a new size of
 * 250x120 and anchor 3: dw is 50 and dh is 20, so the frame's left and top move out by 50 and 20
 * and the content starts at (50,30).
 */
#include "core/prefs/SmoothResizePlan.h"

namespace varnolt {

SmoothResizePlan SmoothResizePlan::make(const QRect &frame, const QRect &geometry, int newWidth,
                                        int newHeight, int anchor)
{
    const int dw = newWidth - geometry.width();
    const int dh = newHeight - geometry.height();
    // Which edges move: the ones away from the kept corner.
    const bool keepLeft = anchor == 0 || anchor == 2;
    const bool keepTop = anchor == 0 || anchor == 1;

    SmoothResizePlan plan;
    plan.frame = frame;
    QPoint topLeft = geometry.topLeft();
    plan.animate = anchor >= 0 && anchor <= 3;
    if (plan.animate) {
        if (keepLeft)
            plan.frame.setRight(frame.right() + dw);
        else {
            plan.frame.setLeft(frame.left() - dw);
            topLeft.rx() -= dw;
        }
        if (keepTop)
            plan.frame.setBottom(frame.bottom() + dh);
        else {
            plan.frame.setTop(frame.top() - dh);
            topLeft.ry() -= dh;
        }
    }
    plan.geometry = QRect(topLeft, QSize(newWidth, newHeight));
    return plan;
}

} // namespace varnolt
