/*
 * Tests the alert that save, print and email show when the pull list has nothing selected. The
 * fixture gives list 1 a single row passed false as its fourth value, and builds week operations,
 * a main window and output commands on the shared session. Tests find the alert among visible
 * top-level widgets, or through commands.noChecksWindow(). They check its wording, that one alert
 * is reused until OK, how it handles keys, and its modality and size.
 */
#include "support/PullListFixture.h"
#include "support/Wait.h"
#include "support/gui/FakePrintDialogs.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ShownText.h"

#include "core/app/GlobalsWeekOperations.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/output/OutputCommands.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace varnolt::test {
namespace {

class NothingSelected : public PullListFixture
{
protected:
    NothingSelected() { setRows(1, {{"Hellboy #3", "A1", "2.99", false}}); }

    // Only visible NoChecksWindow top-level widgets count, so an alert that is hidden but not yet
    // deleted is skipped.
    static QList<NoChecksWindow *> openAlerts()
    {
        QList<NoChecksWindow *> alerts;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *alert = qobject_cast<NoChecksWindow *>(w);
            if (alert && alert->isVisible())
                alerts << alert;
        }
        return alerts;
    }

    static QString text(NoChecksWindow *alert, const char *name)
    {
        return shownText(alert, QString::fromUtf8(name));
    }

    FakePrintDialogs dialogs;
    // Members are built in the order declared: operations needs session, window needs operations,
    // and commands needs window.
    GlobalsWeekOperations operations{session};
    MainWindow window{session, operations};
    OutputCommands commands{session, window};
};

TEST_F(NothingSelected, EachCommandShowsItsWordingAndNoDialog)
{
    struct Case
    {
        const char *name;
        std::function<void()> command;
        PullListCommand wording;
    };
    const Case cases[] = {
        {"save", [&] { commands.FileSave_Action(); }, PullListCommand::Save},
        {"print", [&] { commands.print(dialogs); }, PullListCommand::Print},
        {"email", [&] { EXPECT_TRUE(commands.email().nothingSelected); },
         PullListCommand::Email},
    };
    // The alert from one case is still open in the next, so the count of one also checks that the
    // alert is reused.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.command();
        const QList<NoChecksWindow *> alerts = openAlerts();
        ASSERT_EQ(alerts.size(), 1);
        const NothingSelectedTexts expected = nothingSelectedTexts(c.wording);
        EXPECT_EQ(text(alerts[0], "HeadingText"), expected.heading);
        EXPECT_EQ(text(alerts[0], "MessageText"), expected.message);
        EXPECT_TRUE(textControl(alerts[0], QStringLiteral("HeadingText"))->font().bold());
        // No output text may be produced for any of the commands.
        EXPECT_EQ(output(), QString());
    }
    EXPECT_TRUE(prompter.savePrompts.isEmpty());
    EXPECT_EQ(dialogs.pageSetupCalls, 0);
    EXPECT_EQ(dialogs.printCalls, 0);
}

TEST_F(NothingSelected, OneAlertAtATimeAndANewOneAfterOK)
{
    commands.print(dialogs);
    QPointer<NoChecksWindow> first = openAlerts().value(0);
    ASSERT_TRUE(first);

    // The open alert is reused and its wording is replaced.
    commands.FileSave_Action(); // before "OK": the same alert takes the save wording
    ASSERT_EQ(openAlerts().size(), 1);
    EXPECT_EQ(openAlerts()[0], first.data());
    EXPECT_EQ(text(first, "HeadingText"), QStringLiteral("Sorry, but there's nothing for me to save!"));

    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("PushButton1")),
                      Qt::LeftButton);
    // The command forgets the alert at once, while the QPointer only turns null later, when the
    // widget is deleted.
    EXPECT_EQ(commands.noChecksWindow(), nullptr); // closing ends it at once
    ASSERT_EVENTUALLY(first.isNull());

    commands.email();
    ASSERT_EQ(openAlerts().size(), 1);
    EXPECT_EQ(text(openAlerts()[0], "HeadingText"),
              QStringLiteral("Sorry, but there's nothing for me to email!"));
}

TEST_F(NothingSelected, CtrlWBeepsAndTheAlertStays)
{
    commands.FileSave_Action();
    NoChecksWindow *alert = commands.noChecksWindow();
    ASSERT_NE(alert, nullptr);
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int beeps;
    };
    const Case cases[] = {
        {Qt::Key_W, Qt::ControlModifier, 1},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, 1}, // "W"
        {Qt::Key_W, Qt::NoModifier, 0},
        {Qt::Key_Q, Qt::ControlModifier, 0},
        {Qt::Key_W, Qt::AltModifier, 0},
    };
    test::activate(alert);
    for (const Case &c : cases) {
        // The beep count is reset for each key, so each case is judged alone.
        sounds.beeps = 0;
        test::pressKey(c.key, c.modifiers);
        EXPECT_EQ(sounds.beeps, c.beeps) << c.key << " " << int(c.modifiers);
        EXPECT_TRUE(alert->isVisible());
    }
    // Return presses the default button, "OK".
    QPointer<NoChecksWindow> watched = alert;
    test::pressKey(Qt::Key_Return);
    EXPECT_EVENTUALLY(watched.isNull());
}

TEST_F(NothingSelected, AlertIsWindowModalOnTheMainWindow)
{
    window.show();
    commands.FileSave_Action();
    NoChecksWindow *alert = commands.noChecksWindow();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    // The width is exact, while the height only has a minimum.
    EXPECT_EQ(alert->width(), 413);
    EXPECT_GE(alert->height(), 144);
}

} // namespace
} // namespace varnolt::test
