/*
 * Checks startupPlacement, which turns three inputs into the main window's first geometry: the
 * stored window preferences, the rectangle the window was created with and the screen's available
 * area. Each PlacementCase sets the two remember settings and the four stored values as text. The
 * test then compares the returned rectangle with the case's expected one.
 */
#include "core/app/StartupPlacement.h"
#include "core/prefs/PrefsRecord.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct PlacementCase
{
    const char *name;
    const char *rememSize;
    const char *rememPos;
    const char *wide, *high, *top, *left;
    QRect available;
    QRect expected; // left, top, width, height
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, SizesAndPlacesTheMainWindow)
{
    const PlacementCase &c = GetParam();
    // Every case starts from the same defaults and the same created rectangle (left 50, top 100,
    // 688 by 564), so only the six text fields and the screen differ.
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 100, 50);
    prefs.RememSizeCheckValue = QString::fromUtf8(c.rememSize);
    prefs.RememPosCheckValue = QString::fromUtf8(c.rememPos);
    prefs.wWide = QString::fromUtf8(c.wide);
    prefs.wHigh = QString::fromUtf8(c.high);
    prefs.wTop = QString::fromUtf8(c.top);
    prefs.wLeft = QString::fromUtf8(c.left);
    const QRect created(50, 100, 688, 564);
    EXPECT_EQ(startupPlacement(prefs, created, c.available), c.expected);
}

// This screen is 1280 wide, so a 688-wide window centres at (1280 - 688) / 2 = 296. Without a
// remembered position, the top stays at the created 100.
const QRect Screen1280(0, 0, 1280, 1000);

// A stored width below 688 becomes 688, including 687.9 and a non-number read as 0. A 900-wide
// window centres at 190, and a height of 700.6 gives 700. A 2000-wide window on the 1280 screen
// gives -360. On a second screen, the centre adds that screen's left edge. A remembered position
// is used unclamped, and "TRUE" counts as on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"DefaultsCentreHorizontallyAndKeepTheTop", "false", "false", "900", "700",
                      "5", "5", Screen1280, QRect(296, 100, 688, 564)},
        PlacementCase{"NarrowStoredWidthBecomes688", "true", "false", "500", "300", "0", "0",
                      Screen1280, QRect(296, 100, 688, 300)},
        PlacementCase{"FractionBelow688Counts", "TRUE", "false", "687.9", "600", "0", "0",
                      Screen1280, QRect(296, 100, 688, 600)},
        PlacementCase{"WiderStoredSizeIsKept", "true", "false", "900", "700.6", "0", "0",
                      Screen1280, QRect(190, 100, 900, 700)},
        PlacementCase{"RestoredWidthIsCentred", "true", "false", "1000", "600", "0", "0",
                      QRect(0, 0, 1440, 900), QRect(220, 100, 1000, 600)},
        PlacementCase{"NonNumbersReadZero", "true", "true", "wide", "", "x", "", Screen1280,
                      QRect(0, 0, 688, 0)},
        PlacementCase{"StoredPositionIsTakenAsItStands", "false", "true", "0", "0", "-40",
                      "3000", Screen1280, QRect(3000, -40, 688, 564)},
        PlacementCase{"CentresOnASecondScreenAsWell", "false", "false", "0", "0", "0", "0",
                      QRect(1280, 0, 1920, 1080), QRect(1280 + 616, 100, 688, 564)},
        PlacementCase{"WindowWiderThanTheScreen", "true", "false", "2000", "600", "0", "0",
                      Screen1280, QRect(-360, 100, 2000, 600)}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return info.param.name; });

} // namespace
