/*
 * Checks where CurrentList places itself beside the main window, and how its hidden tool window
 * mirrors the current selection. Placement is a pure function of the main frame, the window size
 * and the available screen area, tested over parameterised cases. The window is filled from
 * SelectionState and refilled each time setFigures changes the titles, even while hidden.
 */
#include "core/app/Session.h"
#include "gui/widgets/TypeSelectListBox.h"
#include "gui/selection/CurrentList.h"

#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct BesideCase
{
    const char *name;
    QRect mainFrame;
    QRect available;
    QPoint expected;
};

// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const BesideCase &c, std::ostream *os)
{
    *os << c.name;
}

class Beside : public ::testing::TestWithParam<BesideCase>
{
};

TEST_P(Beside, SitsTwelvePixelsRightOfTheMainWindowAndOnTheScreen)
{
    const BesideCase &c = GetParam();
    EXPECT_EQ(CurrentList::besidePosition(c.mainFrame, QSize(190, 288), c.available), c.expected);
}

const QRect Screen(0, 0, 1600, 1000);

// Window 190 by 288. With room, x is the frame's right edge 787, plus 1, plus 12, which is 800.
// Near the right edge, x is clamped to 1600 - 190 = 1410. Low down, y is clamped to 1000 - 288 =
// 712. Above the screen, y becomes 0. On the second screen, x is 1700 + 688 + 12 = 2400, which
// fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Beside,
    ::testing::Values(
        BesideCase{"RoomOnTheRight", QRect(100, 80, 688, 564), Screen, QPoint(800, 80)},
        BesideCase{"MainWindowNearTheRightEdge", QRect(900, 80, 688, 564), Screen,
                   QPoint(1410, 80)},
        BesideCase{"MainWindowLowDown", QRect(100, 900, 688, 564), Screen, QPoint(800, 712)},
        BesideCase{"MainWindowAboveTheScreen", QRect(100, -40, 688, 564), Screen,
                   QPoint(800, 0)},
        BesideCase{"SecondScreen", QRect(1700, 50, 688, 564), QRect(1600, 0, 1280, 1024),
                   QPoint(2400, 50)}),
    [](const ::testing::TestParamInfo<BesideCase> &info) { return info.param.name; });

class CurrentSelections : public ::testing::Test
{
protected:
    test::TempHome home;
    Session session{home.paths()};
    QMainWindow mainWindow;

    void setCurrent(const QStringList &titles)
    {
        // Only the titles argument is filled. The other figures are left empty.
        session.selection.setFigures({}, {}, {}, titles);
    }
    static QStringList rows(const CurrentList &window)
    {
        QStringList out;
        // Reads column 0 of the list's model in row order.
        const QAbstractItemModel *m = window.list()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
};

TEST_F(CurrentSelections, IsAHiddenFloatingWindowWithASortedTitleList)
{
    mainWindow.setGeometry(10, 20, 300, 200);
    // A title that appears twice is listed twice.
    setCurrent({"Batman #627", "Aliens", "Batman #627"});
    auto *window = new CurrentList(session.selection, &mainWindow);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Current Selections"));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_EQ(window->size(), QSize(190, 288));
    EXPECT_EQ(window->minimumSize(), QSize(190, 200));
    EXPECT_EQ(window->list()->objectName(), QStringLiteral("ListBox1"));
    // The 10-point system font: 10/13 of the desktop's normal size.
    EXPECT_DOUBLE_EQ(window->list()->font().pointSizeF(), window->font().pointSizeF() * 10 / 13);
    EXPECT_EQ(window->list()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Title"));
    // A title ticked in two rows shows twice.
    EXPECT_EQ(rows(*window), QStringList({"Aliens", "Batman #627", "Batman #627"}));
    EXPECT_EQ(window->list()->sortedColumn(), 0);
    // The window's left edge is 12 pixels right of the main window's frame.
    EXPECT_EQ(window->pos().x(), mainWindow.frameGeometry().right() + 1 + 12);

    // Every recount refills it while it is hidden.
    setCurrent({"Spawn", "hellboy"});
    // The sort ignores letter case, so "hellboy" comes before "Spawn".
    EXPECT_EQ(rows(*window), QStringList({"hellboy", "Spawn"}));
    setCurrent({});
    EXPECT_TRUE(rows(*window).isEmpty());

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, VARNOLT_WAIT_TIMEOUT_MS));
    // The list keeps an 11-pixel margin on every side.
    EXPECT_EQ(window->list()->geometry(), QRect(11, 11, 168, 266));
    window->resize(300, 400);
    // Runs pending events, so the layout applies the resize before the check.
    QTest::qWait(0);
    // After resizing to 300 by 400, the list is 300 - 22 = 278 by 400 - 22 = 378.
    EXPECT_EQ(window->list()->geometry(), QRect(11, 11, 278, 378));
}

} // namespace
