#include "support/PullListFixture.h"
#include "support/Wait.h"
#include "support/gui/FakePrintDialogs.h"

#include "gui/output/NoChecksWindow.h"
#include "gui/output/OutputCommands.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace varnolt::test {
namespace {

class NothingSelected : public PullListFixture
{
protected:
    NothingSelected() { setRows(1, {{"Hellboy #3", "A1", "2.99", false}}); }
    ~NothingSelected() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<NoChecksWindow *>(w))
                delete w;
        }
    }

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
        return alert->findChild<QLabel *>(QString::fromUtf8(name))->text();
    }

    FakePrintDialogs dialogs;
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
        {"save", [&] { SaveCommand(session, nullptr); }, PullListCommand::Save},
        {"print", [&] { PrintCommand(session, nullptr, dialogs); }, PullListCommand::Print},
        {"email", [&] { EXPECT_TRUE(EmailCommand(session, nullptr).nothingSelected); },
         PullListCommand::Email},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.command();
        const QList<NoChecksWindow *> alerts = openAlerts();
        ASSERT_EQ(alerts.size(), 1);
        const NothingSelectedTexts expected = nothingSelectedTexts(c.wording);
        EXPECT_EQ(text(alerts[0], "HeadingText"), expected.heading);
        EXPECT_EQ(text(alerts[0], "MessageText"), expected.message);
        EXPECT_TRUE(alerts[0]->findChild<QLabel *>(QStringLiteral("HeadingText"))->font().bold());
        EXPECT_EQ(output(), QString());
    }
    EXPECT_TRUE(prompter.savePrompts.isEmpty());
    EXPECT_EQ(dialogs.pageSetupCalls, 0);
    EXPECT_EQ(dialogs.printCalls, 0);
}

TEST_F(NothingSelected, OneAlertAtATimeAndANewOneAfterOK)
{
    PrintCommand(session, nullptr, dialogs);
    QPointer<NoChecksWindow> first = openAlerts().value(0);
    ASSERT_TRUE(first);

    SaveCommand(session, nullptr); // before "OK": the same alert takes the save wording
    ASSERT_EQ(openAlerts().size(), 1);
    EXPECT_EQ(openAlerts()[0], first.data());
    EXPECT_EQ(text(first, "HeadingText"), QStringLiteral("Sorry, but there's nothing for me to save!"));

    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("PushButton1")),
                      Qt::LeftButton);
    ASSERT_EVENTUALLY(first.isNull()); // closing ends it

    EmailCommand(session, nullptr);
    ASSERT_EQ(openAlerts().size(), 1);
    EXPECT_EQ(text(openAlerts()[0], "HeadingText"),
              QStringLiteral("Sorry, but there's nothing for me to email!"));
}

TEST_F(NothingSelected, CtrlWBeepsAndTheAlertStays)
{
    NoChecksWindow *alert = NoChecksWindow::showFor(session, PullListCommand::Save);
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
    for (const Case &c : cases) {
        sounds.beeps = 0;
        QTest::keyClick(alert, c.key, c.modifiers);
        EXPECT_EQ(sounds.beeps, c.beeps) << c.key << " " << int(c.modifiers);
        EXPECT_TRUE(alert->isVisible());
    }
    // Return presses the default button, "OK".
    QPointer<NoChecksWindow> watched = alert;
    QTest::keyClick(alert, Qt::Key_Return);
    EXPECT_EVENTUALLY(watched.isNull());
}

TEST_F(NothingSelected, AlertIsWindowModalOnItsParent)
{
    QWidget main;
    main.show();
    SaveCommand(session, &main);
    NoChecksWindow *alert = NoChecksWindow::find();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->parentWidget(), &main);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->width(), 413);
    EXPECT_GE(alert->height(), 144);
}

} // namespace
} // namespace varnolt::test
