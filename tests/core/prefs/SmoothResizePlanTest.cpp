/*
 * A table test of SmoothResizePlan::make. From the current frame and content rectangles, a new
 * content size and an anchor, it checks the planned frame, content geometry and animate flag. In
 * the cases, anchors 0 to 3 keep the top-left, top-right, bottom-left and bottom-right corner in
 * place. Any other anchor jumps to the new size with the top-left kept and the frame unchanged.
 */
#include "core/prefs/SmoothResizePlan.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The window's content at (100, 200), 387 by 174, inside a frame 1 pixel wider on each side
// and with a 22-pixel title bar.
const QRect content(100, 200, 387, 174);
// The frame follows from the content: left 100 - 1 = 99, top 200 - 22 = 178, width 387 + 2 = 389,
// height 174 + 22 + 1 = 197.
const QRect frame(99, 178, 389, 197);

struct AnchorCase
{
    const char *name;
    int width;
    int height;
    int anchor;
    QRect frame;    // as left, top, width, height
    QRect geometry;
    bool animate;
};

TEST(SmoothResizePlan, AnchorKeepsItsCorner)
{
    // For anchor 3 with a larger size, 50 wider and 50 taller, the content moves to 100 - 50 = 50
    // and 200 - 50 = 150. The frame moves to 49 and 128 and measures 439 by 247. With anchor 1 and
    // 100 wider, the left edge goes to 0 and the frame's to -1.
    const AnchorCase cases[] = {
        {"same size", 387, 174, 0, frame, content, true},
        {"anchor 0, pane 174 to 84: bottom up by 90", 387, 84, 0, QRect(99, 178, 389, 107),
         QRect(100, 200, 387, 84), true},
        {"anchor 0, larger", 400, 222, 0, QRect(99, 178, 402, 245), QRect(100, 200, 400, 222),
         true},
        {"anchor 1, wider: grows to the left", 487, 174, 1, QRect(-1, 178, 489, 197),
         QRect(0, 200, 487, 174), true},
        {"anchor 2, taller: grows upwards", 387, 274, 2, QRect(99, 78, 389, 297),
         QRect(100, 100, 387, 274), true},
        {"anchor 3, larger: grows up and left", 437, 224, 3, QRect(49, 128, 439, 247),
         QRect(50, 150, 437, 224), true},
        {"anchor 3, smaller: shrinks towards the bottom right", 287, 74, 3,
         QRect(199, 278, 289, 97), QRect(200, 300, 287, 74), true},
        {"anchor 4: jumps, top-left kept", 300, 100, 4, frame, QRect(100, 200, 300, 100), false},
        {"anchor -1: jumps, top-left kept", 500, 300, -1, frame, QRect(100, 200, 500, 300),
         false},
    };
    for (const AnchorCase &c : cases) {
        const SmoothResizePlan plan =
            SmoothResizePlan::make(frame, content, c.width, c.height, c.anchor);
        EXPECT_EQ(plan.frame, c.frame) << c.name;
        EXPECT_EQ(plan.geometry, c.geometry) << c.name;
        EXPECT_EQ(plan.animate, c.animate) << c.name;
    }
}

} // namespace
