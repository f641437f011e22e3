/*
 * Tests switching between this week and next week in the main window. Switches come from the week
 * buttons, from Ctrl+Left and Ctrl+Right, and from the View menu. The fixture marks this week as
 * loaded and pressed, and fills list 1 with 60 rows so it can scroll. Each test reads the ops log
 * of store, load and restore steps, the sounds played and beeps, the scroll position, and Timer1.
 * Through these it tells a switch apart from a beep for the week already shown, and a button
 * switch from a key switch.
 */
#include "MainWindowFixture.h"

#include "gui/app/Menu.h"
#include "gui/mainwindow/MainWindowCommands.h"

#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QAction>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace varnolt;
using test::MainWindowFixture;

namespace {

class WeekSwitching : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // This week shown, loaded in full.
        session.main.twLoaded = session.main.twPressed = true;
        QList<ReleaseRow> rows;
        for (int i = 0; i < 60; ++i)
            rows << row(QStringLiteral("Title %1").arg(i, 2, 10, QChar('0')), QString::number(i),
                        QStringLiteral("2.99"));
        session.main.listBox(1).setRows(rows);
    }
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
};

TEST_F(WeekSwitching, TheWeekButtonsSwitchAndBeepForTheWeekShown)
{
    // The list is scrolled down and Timer1 stopped first, so the test can see the button switch
    // scroll back to the top and restart the timer.
    list(1)->scrollToBottom();
    session.printWindow.Timer1.stop();
    click("NextWeek");
    // The shown week is stored before next week is loaded in full.
    EXPECT_EQ(ops.log, QStringList({"store", "full:Next"}));
    EXPECT_TRUE(session.main.nwPressed);
    EXPECT_FALSE(session.main.twPressed);
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::Tink});
    EXPECT_EQ(list(1)->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(session.printWindow.Timer1.isActive());

    // Pressing the button for the week already shown only beeps and logs nothing.
    click("NextWeek");
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(ops.log.size(), 2);

    click("ThisWeekButton");
    // This week was loaded before, so it gets a list load and a restore of its stored ticks, not a
    // full load.
    EXPECT_EQ(ops.log.mid(2), QStringList({"store", "list:This", "restore:This"}));
    EXPECT_TRUE(session.main.twPressed);
}

TEST_F(WeekSwitching, AMissingWeekLeavesTheListsWhereTheyWere)
{
    // Makes next week's load fail.
    ops.missing = {Week::Next};
    list(1)->scrollToBottom();
    const int scrolled = list(1)->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    click("NextWeek");
    // The switch sounded before it tried the load; the beep tells it failed.
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::Tink});
    EXPECT_EQ(sounds.beeps, 1);
    // The pressed week stays on this week after the failed load.
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(list(1)->verticalScrollBar()->value(), scrolled);
}

TEST_F(WeekSwitching, CtrlArrowsSwitchFromTheFocusedListWithoutScrolling)
{
    test::focusOn(list(1));
    list(1)->scrollToBottom();
    const int scrolled = list(1)->verticalScrollBar()->value();
    session.printWindow.Timer1.stop();

    // Unlike the button, Ctrl+Right must keep the scroll position and leave Timer1 stopped.
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ops.log, QStringList({"store", "full:Next"}));
    EXPECT_TRUE(session.main.nwPressed);
    // Again while next week is shown: it is reloaded with its stored ticks.
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ops.log.mid(2), QStringList({"store", "list:Next", "restore:Next"}));
    test::pressKey(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(session.main.twPressed);
    // Three switches give three played sounds.
    EXPECT_EQ(sounds.played.size(), 3);
    EXPECT_EQ(list(1)->verticalScrollBar()->value(), scrolled);
    EXPECT_FALSE(session.printWindow.Timer1.isActive());
}

TEST_F(WeekSwitching, CtrlArrowsReachTheWindowAfterAClickOnAButton)
{
    test::focusOn(list(1));
    // A click on Save must not take the keyboard away from the window's Ctrl+arrow handling.
    click("SaveButton");
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(session.main.nwPressed);
    test::pressKey(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(session.main.twPressed);
}

// Only Ctrl is asked for: Shift or Alt held with it changes nothing.
TEST_F(WeekSwitching, ShiftOrAltHeldWithCtrlStillSwitchAndBeep)
{
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers also;
    } held[] = {
        {"Shift", Qt::ShiftModifier},
        {"Alt", Qt::AltModifier},
        {"Shift and Alt", Qt::ShiftModifier | Qt::AltModifier},
    };
    test::focusOn(list(1));
    for (const auto &h : held) {
        SCOPED_TRACE(h.name);
        // The log and the beep count are reset on each pass, so each set of modifiers is judged
        // alone.
        ops.log.clear();
        sounds.beeps = 0;
        test::pressKey(Qt::Key_Right, Qt::ControlModifier | h.also);
        EXPECT_TRUE(session.main.nwPressed);
        // Takes the last log entry and reads the part after ':' as the week it loaded. value()
        // returns an empty string when the log is empty.
        EXPECT_EQ(ops.log.value(ops.log.size() - 1).section(u':', 1), QStringLiteral("Next"));
        test::pressKey(Qt::Key_Left, Qt::ControlModifier | h.also);
        EXPECT_TRUE(session.main.twPressed);
        EXPECT_EQ(ops.log.value(ops.log.size() - 1).section(u':', 1), QStringLiteral("This"));
        test::pressKey(Qt::Key_W, Qt::ControlModifier | h.also);
        EXPECT_EQ(sounds.beeps, 1);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(WeekSwitching, OtherKeysLeaveTheWeekAlone)
{
    test::focusOn(list(1));
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(sounds.beeps, 1); // Ctrl+W beeps; the main window stays open
    EXPECT_TRUE(window->isVisible());
    for (int key : {int(Qt::Key_Up), int(Qt::Key_Down)})
        test::pressKey(Qt::Key(key), Qt::ControlModifier);
    test::pressKey(Qt::Key_Right);
    test::pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(ops.log.isEmpty());
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_FALSE(session.quitStarted);
}

TEST_F(WeekSwitching, TheViewMenuWeekItemsAreTheMainWindowsCommands)
{
    // The Menu is created with new and handed to the window.
    auto *bar = new Menu;
    const QSize before = window->contentSize();
    window->installMenuBar(bar);
    MainWindowCommands::registerCommands(*bar, *window);
    // Lets pending events run before the content size is compared, so the menu bar is expected not
    // to shrink the content.
    QTest::qWait(0);
    EXPECT_EQ(window->contentSize(), before);

    bar->item(u"ViewThisWeek")->trigger();
    // This week is already shown, so the item beeps.
    EXPECT_EQ(sounds.beeps, 1);
    bar->item(u"ViewNextWeek")->trigger();
    EXPECT_EQ(ops.log, QStringList({"store", "full:Next"}));
    bar->item(u"ViewNextWeek")->trigger();
    // A second trigger while next week is shown beeps, the same way the button does.
    EXPECT_EQ(sounds.beeps, 2);
}

TEST_F(WeekSwitching, ReturnPressesSaveAndTheButtonsAnnounceTheirCommands)
{
    QSignalSpy save(window.get(), &MainWindow::saveRequested);
    QSignalSpy print(window.get(), &MainWindow::printRequested);
    list(1)->setFocus();
    QTest::keyClick(list(1), Qt::Key_Return);
    // Return in the list asks for a save. The check waits for the signal, since it may not arrive
    // at once.
    EXPECT_EVENTUALLY(save.count() == 1);
    click("PrintButton");
    EXPECT_EQ(print.count(), 1);
    click("SaveButton");
    EXPECT_EQ(save.count(), 2);
}

TEST_F(WeekSwitching, ClosingTheWindowRunsTheQuitSequence)
{
    window->close();
    // Closing the window itself starts the quit sequence.
    EXPECT_TRUE(session.quitStarted);
}

} // namespace
