/*
 * Tests the Window menu that Menu builds: one entry per registered window after the fixed items,
 * ticks and enabled states refreshed when the menu opens, Zoom, Ctrl+M, and removal of a deleted
 * window's entry. It also checks the zoom box and collapse flags of QtPlatformWindow and the
 * activation order of QtWindowSystem. The fixture installs the Menu as the main window's menu bar
 * and registers the main window. Entries are looked up by "Window" followed by the window id.
 */
#include "core/windowmenu/NotifyingMenuItem.h"
#include "core/windowmenu/WindowMenuItem.h"
#include "gui/app/Menu.h"
#include "gui/platform/QtPlatformWindow.h"
#include "gui/platform/QtWindowSystem.h"
#include "gui/windowmenu/WindowMenu.h"

#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

class WindowMenuBar : public ::testing::Test
{
protected:
    WindowMenuBar()
    {
        main.setWindowTitle(QStringLiteral("Varnolt"));
        // setMenuBar gives main ownership of menu, so the menu created with new in the field is
        // deleted along with main.
        main.setMenuBar(menu);
        main.setGeometry(100, 120, 688, 564);
        menu->registerWindow(&main);
    }

    void activate(QWidget &w)
    {
        w.show();
        w.raise();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, VARNOLT_WAIT_TIMEOUT_MS));
    }
    QAction *entry() const
    {
        // The entry's object name is "Window" followed by the window id as a 32-bit integer.
        return menu->item(QStringLiteral("Window%1").arg(static_cast<qint32>(main.winId())));
    }
    void openWindowMenu()
    {
        QMenu *m = menu->menu(u"WindowMenu");
        m->popup(QPoint(0, 0));
        // Popping the menu up and hiding it at once runs its update pass without leaving it open.
        m->hide();
    }

    QMainWindow main;
    Menu *menu = new Menu;
};

TEST_F(WindowMenuBar, TheMainWindowsEntryFollowsTheFixedItemsAndIsTickedWhileInFront)
{
    const QList<QAction *> actions = menu->menu(u"WindowMenu")->actions();
    // Five fixed items plus main's entry, which comes last.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions.last(), entry());
    EXPECT_EQ(entry()->text(), QStringLiteral("Varnolt"));

    activate(main);
    openWindowMenu();
    EXPECT_TRUE(entry()->isChecked());
    EXPECT_TRUE(menu->item(u"WindowZoomWindow")->isEnabled());
    EXPECT_TRUE(menu->item(u"WindowMinimizeWindow")->isEnabled());
    EXPECT_TRUE(menu->item(u"WindowBringAllToFront")->isEnabled());

    QWidget other;
    other.setWindowTitle(QStringLiteral("Find"));
    activate(other);
    main.setWindowTitle(QStringLiteral("Varnolt: Shipping This Week, September 14, 2005"));
    openWindowMenu();
    EXPECT_FALSE(entry()->isChecked());
    EXPECT_FALSE(menu->item(u"WindowZoomWindow")->isEnabled()); // the window in front is not ours
    // A long title is cut to its first 31 characters.
    EXPECT_EQ(entry()->text(), QStringLiteral("Varnolt: Shipping This Week, Se"));

    entry()->trigger();
    // Triggering the entry brings main back to the front.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, VARNOLT_WAIT_TIMEOUT_MS));
    openWindowMenu();
    EXPECT_TRUE(entry()->isChecked());
}

TEST_F(WindowMenuBar, ZoomFillsTheFreeScreenAreaAndZoomingAgainRestoresTheFrame)
{
    activate(main);
    const QRect before = main.frameGeometry();
    openWindowMenu();
    menu->item(u"WindowZoomWindow")->trigger();
    // Zoom sets the frame to the primary screen's available geometry. A second Zoom restores the
    // frame saved before.
    EXPECT_EQ(main.frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());

    openWindowMenu();
    menu->item(u"WindowZoomWindow")->trigger();
    EXPECT_EQ(main.frameGeometry(), before);
}

TEST_F(WindowMenuBar, CtrlMMinimisesTheWindowInFront)
{
    activate(main);
    test::pressKey(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(main.isMinimized());
}

TEST_F(WindowMenuBar, AWindowThatGoesTakesItsEntryWithIt)
{
    auto *transient = new QWidget;
    transient->setWindowTitle(QStringLiteral("Transient"));
    menu->registerWindow(transient);
    const QString name = QStringLiteral("Window%1").arg(static_cast<qint32>(transient->winId()));
    ASSERT_NE(menu->item(name), nullptr);
    // Seven actions with the extra window's entry.
    EXPECT_EQ(menu->menu(u"WindowMenu")->actions().size(), 7);

    delete transient;
    EXPECT_EQ(menu->item(name), nullptr);
    // Once the transient window is deleted, one handler remains on the zoom item.
    EXPECT_EQ(menu->windowMenu().windowMenuItem().WindowZoomWindow()->Handlers().size(), 1);
    openWindowMenu(); // the pass runs without the gone window
    EXPECT_EQ(menu->menu(u"WindowMenu")->actions().size(), 6);
}

TEST(QtPlatformWindow, ZoomBoxAndMinimiseFollowTheWindowsButtons)
{
    QMainWindow resizable;
    QWidget fixed;
    fixed.setFixedSize(321, 267);
    QWidget closeOnly(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint);
    QtWindowSystem system;
    EXPECT_TRUE(system.windowFor(&resizable)->hasZoomBox());
    EXPECT_TRUE(system.windowFor(&resizable)->isCollapsible());
    EXPECT_FALSE(system.windowFor(&fixed)->hasZoomBox());
    EXPECT_FALSE(system.windowFor(&closeOnly)->hasZoomBox());
    EXPECT_FALSE(system.windowFor(&closeOnly)->isCollapsible());
    // Repeated calls for the same widget return the same object.
    EXPECT_EQ(system.windowFor(&resizable), system.windowFor(&resizable));
}

TEST(QtWindowSystem, OrderFollowsActivationAndSkipsFloatingWindowsForMinimise)
{
    QtWindowSystem system;
    QWidget first, second;
    QWidget tool(nullptr, Qt::Tool);
    for (QWidget *w : {&first, &second, &tool}) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, VARNOLT_WAIT_TIMEOUT_MS));
    }
    const QList<PlatformWindow *> order = system.windowOrder();
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order[0], system.windowFor(&tool));
    EXPECT_EQ(order[1], system.windowFor(&second));
    EXPECT_EQ(order[2], system.windowFor(&first));
    // The order puts the most recently activated window first, so the tool window leads.
    // frontNonFloatingWindow skips the tool window and gives second.
    EXPECT_EQ(system.frontNonFloatingWindow(), system.windowFor(&second));

    tool.hide();
    // A hidden window drops out of the order.
    EXPECT_FALSE(system.windowOrder().contains(system.windowFor(&tool)));
}

} // namespace
