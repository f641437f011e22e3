/*
 * Checks PrintGeometry::compute, which turns a printer's resolution and page size in dots into a
 * text block with one-inch margins left and right and half-inch margins above and below.
 */
#include "core/output/PrintGeometry.h"

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

TEST(PrintGeometry, MarginsOfAnInchAtTheSidesAndHalfAnInchAboveAndBelow)
{
    struct Case
    {
        const char *name;
        int hRes, vRes, width, height;
        PrintGeometry expected; // left, block width, top, bottom, block height
    };
    // In the 75 dpi case the top margin is 75 / 2 = 37 dots and the bottom margin gets the other
    // 38. So bottom is 800 - 38 = 762 and the block is 762 - 37 = 725 high. Sizes are not clamped:
    // 100 - 2 × 72 gives a width of -44.
    const Case cases[] = {
        {"72 dpi letter", 72, 72, 576, 756, {72, 432, 36, 720, 684}},
        {"300 dpi", 300, 300, 2400, 3150, {300, 1800, 150, 3000, 2850}},
        {"1200 by 600 dpi", 1200, 600, 9600, 6000, {1200, 7200, 300, 5700, 5400}},
        {"odd vertical resolution truncates", 75, 75, 600, 800, {75, 450, 37, 762, 725}},
        {"too narrow for the margins", 72, 72, 100, 756, {72, -44, 36, 720, 684}},
        {"too low for the margins", 72, 72, 576, 60, {72, 432, 36, 24, -12}},
    };
    for (const Case &c : cases) {
        // Names the failing case in the message.
        SCOPED_TRACE(c.name);
        const PrintGeometry g = PrintGeometry::compute(c.hRes, c.vRes, c.width, c.height);
        EXPECT_EQ(g.left, c.expected.left);
        EXPECT_EQ(g.blockWidth, c.expected.blockWidth);
        EXPECT_EQ(g.top, c.expected.top);
        EXPECT_EQ(g.bottom, c.expected.bottom);
        EXPECT_EQ(g.blockHeight, c.expected.blockHeight);
    }
}

} // namespace
} // namespace varnolt::test
