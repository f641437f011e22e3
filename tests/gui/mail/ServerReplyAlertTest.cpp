#include "MailFixture.h"

#include "gui/widgets/MessageAlert.h"

#include "support/Wait.h"
#include "support/gui/ShownOrder.h"

#include <QScreen>
#include <QTextEdit>

namespace varnolt::test {
namespace {

class ServerReplyAlert : public MailFixture
{
protected:
    // Sends to a server that answers the message's end with reply; the alert the window asks for.
    FakePrompter::Alert sendAgainst(const QString &reply)
    {
        SmtpTestServer server({.dataReply = reply});
        EXPECT_TRUE(server.isRunning()) << server.error().toStdString();
        session.prefs.SMTPServerFieldValue = server.setting();
        EmailWindow *w = emailCommand();
        typeTo(w, QStringLiteral("shop@comics.example"));
        click(w, "PushButton1");
        EXPECT_EVENTUALLY(!prompter.alerts.isEmpty());
        return prompter.alerts.value(0);
    }
};

// A server's reply goes into the program's sentence set apart: a right-to-left override in it
// turns nothing of the alert's own words around, as the alert shows them.
TEST_F(ServerReplyAlert, AnOverrideInTheReplyReachesNoFurtherThanTheReply)
{
    const FakePrompter::Alert alert = sendAgainst(QStringLiteral("554 5.6.0 \u202Edesufer egasseM"));
    EXPECT_EQ(alert.heading.toStdString(), "The mail server \u201C127.0.0.1\u201D refused the message.");
    EXPECT_EQ(alert.message.toStdString(),
              "The server replied: \u2068554 5.6.0 \u202Edesufer egasseM\u2069\n\n"
              "The message was not sent; you can try again.");

    MessageAlert shown(alert.heading, alert.message, qobject_cast<QWidget *>(alert.window));
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown, VARNOLT_WAIT_TIMEOUT_MS));
    for (const char *name : {"HeadingText", "MessageText"}) {
        const auto *text = shown.findChild<QTextEdit *>(QString::fromLatin1(name));
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(wordsNotShownInOrder(*text).join(u' ').toStdString(), "") << name;
    }
}

// A server that answers with pages: the alert shows the start of the reply, marked as cut, and
// stays within the screen, its OK button with it.
TEST_F(ServerReplyAlert, ALongReplyIsShownByItsStartInAnAlertOnTheScreen)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("554-5.6.0 line %1: ").arg(i) + QString(480, u'x');
    lines.last().replace(3, 1, u' ');
    const FakePrompter::Alert alert = sendAgainst(lines.join(u'\n'));
    EXPECT_TRUE(alert.message.startsWith(QStringLiteral("The server replied: 554-5.6.0 line 1: xxx")))
        << alert.message.left(200).toStdString();
    EXPECT_TRUE(alert.message.contains(QStringLiteral("\u2026 (only its start is shown)\n\n")))
        << alert.message.right(200).toStdString();
    EXPECT_LT(alert.message.size(), 2200);

    MessageAlert shown(alert.heading, alert.message, nullptr);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown, VARNOLT_WAIT_TIMEOUT_MS));
    const QRect available = shown.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(shown.frameGeometry()))
        << "an alert " << shown.frameGeometry().height() << " pixels tall on a screen of "
        << available.height();
}

} // namespace
} // namespace varnolt::test
