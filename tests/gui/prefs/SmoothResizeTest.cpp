/*
 * Globals::SmoothResize slides a shown widget to a new size while keeping one corner in place,
 * then runs its completion callback. The tests check the end geometry for each anchor, windows
 * with and without a fixed size, a second resize that replaces a slide still running, and a hidden
 * widget, which takes the new size at once with the callback run before the call returns.
 */
#include "gui/prefs/SmoothResize.h"

#include "support/Wait.h"

#include <QWidget>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// Starts at (200, 150), 300 by 200. The fixed variant sets equal minimum and maximum sizes.
struct ShownWindow
{
    QWidget window;
    ShownWindow(bool fixed)
    {
        window.setGeometry(200, 150, 300, 200);
        if (fixed)
            window.setFixedSize(300, 200);
        window.show();
    }
};

TEST(SmoothResize, SlidesToTheNewSizeKeepingTheAnchorCorner)
{
    struct Case
    {
        const char *name;
        int width;
        int height;
        int anchor;
        QRect end;
    };
    // The anchor corner stays in place. Anchor 1 at width 400 keeps the right edge at 500, so x
    // becomes 100. Anchor 2 at height 260 keeps the bottom at 350, so y becomes 90. Anchor 3 keeps
    // both, giving (150, 100). Anchor 7 keeps the top-left.
    const Case cases[] = {
        {"top-left, shorter", 300, 110, 0, QRect(200, 150, 300, 110)},
        {"top-right, wider", 400, 200, 1, QRect(100, 150, 400, 200)},
        {"bottom-left, taller", 300, 260, 2, QRect(200, 90, 300, 260)},
        {"bottom-right, larger", 350, 250, 3, QRect(150, 100, 350, 250)},
        {"no corner: jumps", 250, 100, 7, QRect(200, 150, 250, 100)},
    };
    for (bool fixed : {false, true}) {
        for (const Case &c : cases) {
            ShownWindow w(fixed);
            const QRect start = w.window.geometry();
            int done = 0;
            Globals::SmoothResize(&w.window, c.width, c.height, c.anchor, [&] { ++done; });
            ASSERT_EVENTUALLY(done == 1) << c.name;
            EXPECT_EQ(w.window.geometry().size(), c.end.size()) << c.name;
            // Compares how far the window moved rather than where it ended up, so the window
            // manager's placement of the start does not matter.
            EXPECT_EQ(w.window.geometry().topLeft() - start.topLeft(),
                      c.end.topLeft() - QPoint(200, 150))
                << c.name;
            if (fixed) {
                // A fixed-size window ends fixed at its new size.
                EXPECT_EQ(w.window.minimumSize(), c.end.size()) << c.name << ": stays fixed";
                EXPECT_EQ(w.window.maximumSize(), c.end.size()) << c.name;
            }
        }
    }
}

TEST(SmoothResize, ANewResizeReplacesTheSlideUnderWay)
{
    ShownWindow w(true);
    int first = 0;
    int second = 0;
    Globals::SmoothResize(&w.window, 300, 400, 0, [&] { ++first; });
    Globals::SmoothResize(&w.window, 300, 120, 0, [&] { ++second; });
    ASSERT_EVENTUALLY(second == 1);
    // Waits longer than a slide, so a first slide still running would have finished and called its
    // callback by now.
    QTest::qWait(300); // longer than a slide: the first one must not come back
    EXPECT_EQ(first, 0);
    EXPECT_EQ(w.window.height(), 120);
}

TEST(SmoothResize, HiddenWindowTakesTheSizeAtOnce)
{
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    bool done = false;
    Globals::SmoothResize(&window, 320, 90, 0, [&] { done = true; });
    // The callback has run before SmoothResize returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(window.size(), QSize(320, 90));
    EXPECT_EQ(window.pos(), QPoint(10, 20));
}

} // namespace
