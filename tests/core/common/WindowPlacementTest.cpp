/*
 * Tests WindowPlacement's placement functions against one screen area that starts below a top
 * panel. keptWithin moves a frame as little as needed to lie inside the area, and favours the top
 * and left edges when the frame is larger than the area. centredOn centres a size on an anchor
 * frame, then keeps the result within the area. restored returns a remembered frame unchanged
 * while part of its title bar lies on any listed screen; otherwise the frame comes back into the
 * area.
 */
#include "core/common/WindowPlacement.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// A 1280 by 900 screen with a 30-pixel panel along its top.
const QRect area(0, 30, 1280, 870);

struct KeepCase
{
    const char *name;
    QRect frame;
    QRect kept;
};

TEST(WindowPlacement, KeptWithinMovesAFrameAsLittleAsItTakes)
{
    // In the corner case, 1100+440 = 1540 overshoots 1280 by 260, giving x 840, and 800+380 = 1180
    // overshoots 900 by 280, giving y 520. A frame taller than the area's 870 is pinned to its
    // top, 30.
    const KeepCase cases[] = {
        {"inside stays", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
        {"touching every edge stays", area, area},
        {"half below the bottom-right corner comes up and left",
         QRect(1100, 800, 440, 380), QRect(840, 520, 440, 380)},
        {"title bar under the panel comes down", QRect(5, 10, 400, 300),
         QRect(5, 30, 400, 300)},
        {"on a screen that is gone (far right, above)", QRect(3000, -40, 700, 600),
         QRect(580, 30, 700, 600)},
        {"one pixel over the right edge", QRect(881, 100, 400, 300), QRect(880, 100, 400, 300)},
        {"taller than the area: top edge, title bar in reach", QRect(100, 200, 400, 1000),
         QRect(100, 30, 400, 1000)},
        {"wider than the area: left edge", QRect(-50, 100, 1400, 300),
         QRect(0, 100, 1400, 300)},
    };
    for (const KeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::keptWithin(c.frame, area), c.kept);
    }
    // With an empty area, the frame is returned exactly as given.
    EXPECT_EQ(WindowPlacement::keptWithin(QRect(-9, -9, 10, 10), QRect()), QRect(-9, -9, 10, 10))
        << "no screen area: nothing to keep within";
}

TEST(WindowPlacement, CentredOnTheAnchorThenKeptOnTheScreen)
{
    const QRect mainFrame(296, 100, 690, 610);
    // The anchor's left plus half the width difference: 296+(690-400)/2 = 441 and 100+(610-300)/2
    // = 255.
    EXPECT_EQ(WindowPlacement::centredOn(QSize(400, 300), mainFrame, area),
              QRect(441, 255, 400, 300));
    // The main window in the bottom-right corner: the new window stays on the screen.
    const QRect cornered(590, 290, 690, 610);
    const QRect placed = WindowPlacement::centredOn(QSize(520, 420), cornered, area);
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    // 590+(690-520)/2 = 675 and 290+(610-420)/2 = 385, and the bottom edge at 805 already fits, so
    // nothing moves.
    EXPECT_EQ(placed, QRect(675, 385, 520, 420));
    const QRect low(590, 600, 690, 300);
    // Centring gives y 600+(300-420)/2 = 540, whose bottom at 960 passes 900, so the frame rises
    // to 900-420 = 480.
    EXPECT_EQ(WindowPlacement::centredOn(QSize(520, 420), low, area), QRect(675, 480, 520, 420));
}

TEST(WindowPlacement, ARememberedFrameComesBackOnlyWhenItsTitleBarIsOnNoScreen)
{
    // The height of the strip at the top of the frame that counts as its title bar.
    const int titleBar = 20;
    const QRect right(1280, 0, 1024, 768); // a second screen to the right of the first
    const struct
    {
        const char *name;
        QRect frame;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"wholly on the screen stays", QRect(100, 100, 690, 610), {area}, QRect(100, 100, 690, 610)},
        {"half over the right edge stays", QRect(1000, 100, 690, 610), {area},
         QRect(1000, 100, 690, 610)},
        {"below the bottom but for its title bar stays", QRect(200, 890, 690, 610), {area},
         QRect(200, 890, 690, 610)},
        {"left of the screen but for a corner of its title bar stays",
         QRect(-680, 300, 690, 610), {area}, QRect(-680, 300, 690, 610)},
        {"title bar under the panel, the window below it on the screen: comes down",
         QRect(5, 0, 690, 610), {area}, QRect(5, 30, 690, 610)},
        {"title bar just above the screen: comes down", QRect(100, -20, 690, 610), {area},
         QRect(100, 30, 690, 610)},
        {"on a screen that is gone: comes back wholly", QRect(1500, 100, 690, 610), {area},
         QRect(590, 100, 690, 610)},
        {"on the second screen stays", QRect(1500, 100, 690, 610), {area, right},
         QRect(1500, 100, 690, 610)},
        {"across both screens stays", QRect(1000, 100, 690, 610), {area, right},
         QRect(1000, 100, 690, 610)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // At y 890 the title bar spans 890 to 910 and overlaps the area ending at 900, so the
        // frame stays. At y 0 or -20 the bar lies above the area's top at 30, so it comes down.
        // The frame at 1500 lies wholly outside the one area and comes back to 1280-690 = 590.
        EXPECT_EQ(WindowPlacement::restored(c.frame, titleBar, c.screens, area), c.placed);
    }
}

} // namespace
