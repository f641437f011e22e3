/*
 * Tests the e-mail window opened by the email command, using MailFixture's helpers, fake prompter,
 * sound recorder and address-list file. They cover the subject and body built from the ticked
 * releases, the single window kept across commands, and the validation sheets in their order.
 * Sending is run against a local SMTP test server for success, refusal, an unreachable port and a
 * close mid-transfer. The remaining tests cover the saved-address pop-up and its editor, Select
 * All, and how the layout follows a resize. The address list is read when the window opens and
 * written, sorted, when it closes or the editor saves.
 */
#include "MailFixture.h"

#include "gui/mail/EditAddresses.h"
#include "gui/mail/EmailAlert.h"
#include "gui/mail/EmailSettings.h"
#include "gui/widgets/TypeSelectListBox.h"
#include "gui/output/NoChecksWindow.h"

#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace varnolt::test {
namespace {

using EmailCommand = MailFixture;

TEST_F(EmailCommand, FillsSubjectAndBodyAndKeepsTheRecipientOfAnOpenWindow)
{
    EmailWindow *w = emailCommand();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Email Selections"));
    // The subject carries the pull-list date. The body starts with a blank line, then each
    // publisher heading with one "title, $price" line per ticked release.
    EXPECT_EQ(w->subject(), QStringLiteral("Reader's Pull List For 07-13-2005..."));
    EXPECT_EQ(w->body(), QStringLiteral("\nDARK HORSE\n.Hack Legend, $3.50\nHellboy #3, $2.99\n"));
    EXPECT_EQ(status(w), QStringLiteral("Idle."));
    EXPECT_DOUBLE_EQ(child<QLabel>(w, "StatusText")->font().pointSizeF(),
                     QApplication::font().pointSizeF() * 11 / 13) << "the small system font";
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), 100);
    EXPECT_GE(w->width(), EmailWindow::MinimumWidth);

    typeTo(w, QStringLiteral("shop@comics.example"));
    w->setSubject(QStringLiteral("edited"));
    // Replacing tab 1's rows and running the command again rebuilds the subject and body in the
    // same window, overwriting the edited subject but keeping the typed recipient.
    setRows(1, {{QStringLiteral("Hellboy #3"), QStringLiteral("A1"), QStringLiteral("2.99")}});
    EXPECT_EQ(emailCommand(), w) << "one window";
    EXPECT_EQ(w->to(), QStringLiteral("shop@comics.example"));
    EXPECT_EQ(w->subject(), QStringLiteral("Reader's Pull List For 07-13-2005..."));
    EXPECT_EQ(w->body(), QStringLiteral("\nDARK HORSE\nHellboy #3, $2.99\n"));
}

TEST_F(EmailCommand, NothingTickedMakesNoWindow)
{
    // The last field false leaves the only row unticked, so there is nothing to send.
    setRows(1, {{QStringLiteral("Hellboy #3"), QStringLiteral("A1"), QStringLiteral("2.99"), false}});
    EXPECT_EQ(emailCommand(), nullptr);
    ASSERT_TRUE(output.noChecksWindow());
    EXPECT_EQ(output.noChecksWindow()->headingText(), QStringLiteral("Sorry, but there's nothing for me to email!"));
}

// The checks in their order; the first that fails shows its sheet and nothing else changes.
TEST_F(EmailCommand, SheetsInTheirOrder)
{
    // One row per check: the recipient and settings to set, the sheet's expected object name and
    // its message.
    struct Case
    {
        const char *name;
        QString to;
        QString sender;
        QString server;
        const char *sheet;
        QString message;
    };
    // Checks run recipient first, then sender, then server. The first case has empty settings yet
    // gets the recipient message, which shows the recipient check comes before the settings
    // checks.
    const Case cases[] = {
        {"no @, settings empty too", QStringLiteral(" shop comics.example "), {}, {}, "EmailAlert",
         EmailAlert::ToMessage},
        {"no dot", QStringLiteral("shop@comics"), QStringLiteral("reader@example.org"), QStringLiteral("smtp.x.org"),
         "EmailAlert", EmailAlert::ToMessage},
        {"two addresses", QStringLiteral("a@x.org,b@y.org"), QStringLiteral("reader@example.org"),
         QStringLiteral("smtp.x.org"), "EmailAlert", EmailAlert::ToMessage},
        {"no sender", QStringLiteral("shop@comics.example"), {}, {}, "EmailAlert", EmailAlert::PreferencesMessage},
        {"sender not an address", QStringLiteral("shop@comics.example"), QStringLiteral("reader"), {}, "EmailAlert",
         EmailAlert::PreferencesMessage},
        {"no server", QStringLiteral("shop@comics.example"), QStringLiteral("reader@example.org"), {},
         "EmailSettings", EmailSettings::Message},
    };
    EmailWindow *w = emailCommand();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session.prefs.EmailAddressFieldValue = c.sender;
        session.prefs.SMTPServerFieldValue = c.server;
        typeTo(w, c.to);
        click(w, "PushButton1");
        auto *sheet = qobject_cast<AlertSheet *>(w->sheet());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->objectName(), QString::fromLatin1(c.sheet));
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->messageText(), c.message);
        // Blanks are stripped before checking: " shop comics.example " becomes
        // "shopcomics.example", which still has no @.
        EXPECT_EQ(w->to(), QString(c.to).remove(u' ')) << "blanks removed before the checks";
        EXPECT_EQ(status(w), QStringLiteral("Idle."));
        // Cancel where there is one, OK otherwise: the window stays, with its texts.
        test::activate(sheet);
        test::pressKey(Qt::Key_Escape);
        EXPECT_EVENTUALLY(!w->sheet());
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(w->subject(), QStringLiteral("Reader's Pull List For 07-13-2005..."));
    // Escape dismissed every sheet, so the mail settings were never opened.
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(EmailCommand, SettingsSheetOkClosesTheWindowAndOpensTheMailSettings)
{
    // Written unsorted to show that closing rewrites the list sorted.
    writeList("b@x.org\na@x.org\n");
    EmailWindow *w = emailCommand();
    QPointer<EmailWindow> alive(w);
    session.prefs.SMTPServerFieldValue.clear();
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");
    ASSERT_TRUE(qobject_cast<EmailSettings *>(w->sheet()));
    test::activate(w->sheet());
    // Return presses OK on the settings sheet, which closes the e-mail window and opens the mail
    // settings once.
    test::pressKey(Qt::Key_Return);

    EXPECT_EVENTUALLY(!alive);
    EXPECT_EQ(mail.window(), nullptr);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(home.read(listPath()), QByteArray("a@x.org\nb@x.org\n")) << "history written at close";
}

TEST_F(EmailCommand, AServerThatIsNotANameIsExplained)
{
    EmailWindow *w = emailCommand();
    // A setting with a scheme is not a host name. It is reported with the setting quoted, and no
    // send starts, so the status stays Idle.
    session.prefs.SMTPServerFieldValue = QStringLiteral("smtp://mail.example.org");
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");
    ASSERT_EVENTUALLY(!prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("smtp://mail.example.org")));
    EXPECT_EQ(status(w), QStringLiteral("Idle."));
}

TEST_F(EmailCommand, SendsThroughARealServerAndClosesASecondLater)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    session.prefs.SMTPServerFieldValue = server.setting();
    // Sounds are turned off here, yet SentSound is still expected after a successful send.
    session.prefs.UseSoundsCheckValue = QStringLiteral("false");
    // An empty list, so after the send the file holds only the new recipient.
    writeList("");
    EmailWindow *w = emailCommand();
    QPointer<EmailWindow> alive(w);
    // The close a second after the send waits until the test fires it, however slow the
    // machine: the window is looked at first.
    auto *closing = w->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->interval(), 1000);
    closing->setInterval(10 * 60 * 1000);
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");

    EXPECT_EQ(status(w), QStringLiteral("Connecting..."));
    // A maximum of 0 turns the QProgressBar into a busy indicator while sending.
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), 0) << "running bar";
    EXPECT_FALSE(child<QPushButton>(w, "PushButton1")->isEnabled()) << "one message at a time";
    ASSERT_EVENTUALLY(status(w) == QStringLiteral("Finished."));
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), 100);
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::SentSound}) << "whatever the sounds setting";

    const QByteArray received = server.messageContent();
    // The server sees CRLF line endings. The body's leading newline becomes the third CRLF after
    // the blank line that ends the headers.
    EXPECT_TRUE(received.contains("\r\nSubject: Reader's Pull List For 07-13-2005...\r\n"));
    EXPECT_TRUE(received.endsWith("\r\n\r\n\r\nDARK HORSE\r\n.Hack Legend, $3.50\r\nHellboy #3, $2.99\r\n"))
        << received.constData();
    ASSERT_TRUE(closing->isActive()) << "the window does not close by itself";
    // Fires the postponed close on the next event-loop pass.
    closing->start(0);
    ASSERT_EVENTUALLY(!alive);
    EXPECT_EQ(home.read(listPath()), QByteArray("shop@comics.example\n"));
}

TEST_F(EmailCommand, AServerErrorIsShownAndTheMessageKeptForAnotherTry)
{
    // The test server refuses every recipient, so the send fails with the server's 550 reply.
    SmtpTestServer server({.rejectRecipients = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    session.prefs.SMTPServerFieldValue = server.setting();
    EmailWindow *w = emailCommand();
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");
    ASSERT_EVENTUALLY(!prompter.messages.isEmpty());

    EXPECT_EQ(prompter.alerts[0].heading, QStringLiteral("The mail server \u201C127.0.0.1\u201D refused the message."));
    EXPECT_EQ(prompter.alerts[0].window, w) << "the e-mail window asks, not the main window";
    EXPECT_TRUE(prompter.alerts[0].message.contains(QStringLiteral("The server replied: 550 5.1.1 <shop@comics.example>")))
        << prompter.alerts[0].message.toStdString();
    // After a refusal the window returns to a sendable state: status "Not sent.", bar stopped,
    // Send enabled again, message kept.
    EXPECT_EQ(status(w), QStringLiteral("Not sent."));
    EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), 100);
    EXPECT_TRUE(child<QPushButton>(w, "PushButton1")->isEnabled());
    EXPECT_EQ(w->subject(), QStringLiteral("Reader's Pull List For 07-13-2005..."));
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_EQ(home.read(listPath()), QByteArray("shop@comics.example\n"))
        << "Send was pressed for it: remembered whatever the server said";
}

// A server that cannot be reached is told in the program's words: which setting to check and
// what else; the mail library's own words only follow.
TEST_F(EmailCommand, AServerThatCannotBeReachedSaysWhatToCheck)
{
    // A port with no listener, so connecting fails.
    const quint16 port = SmtpTestServer::closedPort();
    session.prefs.SMTPServerFieldValue = QStringLiteral("127.0.0.1:%1").arg(port);
    EmailWindow *w = emailCommand();
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");
    ASSERT_EVENTUALLY(!prompter.alerts.isEmpty());

    EXPECT_EQ(prompter.alerts[0].heading,
              QStringLiteral("The mail server \u201C127.0.0.1\u201D could not be reached on port %1.").arg(port));
    const QString message = prompter.alerts[0].message;
    // The message is paragraphs separated by blank lines. value() gives an empty string for a
    // missing paragraph, so a short message fails the checks rather than crashing.
    const QStringList paragraphs = message.split(QStringLiteral("\n\n"));
    EXPECT_EQ(paragraphs.value(0),
              QStringLiteral("Varnolt could not connect to the SMTP server named in the Preferences. Please "
                             "check the server's name and port there, and that this computer is connected "
                             "to the network."))
        << message.toStdString();
    EXPECT_TRUE(paragraphs.value(1).startsWith(QStringLiteral("Details: "))) << message.toStdString();
    EXPECT_EQ(paragraphs.value(2), QStringLiteral("The message was not sent; you can try again."))
        << message.toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EmailCommand, ClosingDuringATransferStopsIt)
{
    // The server holds the message, keeping the transfer in "Sending..." until the window is
    // closed.
    SmtpTestServer server({.holdsTheMessage = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    session.prefs.SMTPServerFieldValue = server.setting();
    EmailWindow *w = emailCommand();
    QPointer<EmailWindow> alive(w);
    typeTo(w, QStringLiteral("shop@comics.example"));
    click(w, "PushButton1");
    ASSERT_EVENTUALLY(status(w) == QStringLiteral("Sending..."));
    click(w, "PushButton2");
    ASSERT_EVENTUALLY(!alive);
    // Closing the window must stop the transfer within the bound, with no error message and no
    // sound.
    EXPECT_TRUE(mail.transfers().waitForDone(test::SystemViewBoundMs));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).toStdString();
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(EmailCommand, PopupOffersTheSavedAddressesAndTheEditor)
{
    EmailWindow *w = emailCommand();
    // With no list file the pop-up has no entries and is disabled.
    EXPECT_TRUE(w->popupEntries().isEmpty()) << "no file: no entry, not even Edit...";
    EXPECT_FALSE(child<QToolButton>(w, "ToPopup")->isEnabled());
    test::activate(w);
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EVENTUALLY(!mail.window());
    // Closing writes the list even when it is empty, creating the file.
    EXPECT_EQ(home.read(listPath()), QByteArray()) << "the first close creates the file";

    writeList("zed@x.org\nAmy@x.org\namy@x.org\n");
    w = emailCommand();
    // Trace: zed, Amy, amy gives Amy and zed, sorted case-insensitively with the case repeat
    // dropped and the first spelling kept, then an empty separator entry and "Edit...".
    EXPECT_EQ(w->popupEntries(), (QStringList{"Amy@x.org", "zed@x.org", "", "Edit..."}));
    typeTo(w, QStringLiteral("typed@x.org"));
    w->ToPopup_Change(QStringLiteral("zed@x.org"));
    EXPECT_EQ(w->to(), QStringLiteral("zed@x.org"));
    // Choosing "Edit..." leaves the To field as it was and opens the editor sheet.
    w->ToPopup_Change(QStringLiteral("Edit..."));
    EXPECT_EQ(w->to(), QStringLiteral("zed@x.org"));
    auto *editor = qobject_cast<EditAddresses *>(w->sheet());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->addresses(), (QStringList{"Amy@x.org", "zed@x.org"}));
}

TEST_F(EmailCommand, EditorRemovesAndSavesOrCancels)
{
    writeList("c@x.org\na@x.org\nb@x.org\n");
    EmailWindow *w = emailCommand();
    w->ToPopup_Change(QStringLiteral("Edit..."));
    auto *editor = qobject_cast<EditAddresses *>(w->sheet());
    ASSERT_TRUE(editor);
    auto *save = child<QPushButton>(editor, "EditSave");
    // Save stays disabled until something is removed; Delete with no selected row only beeps.
    EXPECT_FALSE(save->isEnabled());
    click(editor, "PushButton2");
    EXPECT_EQ(sounds.beeps, 1) << "Delete with nothing selected";

    auto *list = child<TypeSelectListBox>(editor, "ListBox1");
    list->setCurrentIndex(list->model()->index(1, 0));
    click(editor, "PushButton2");
    EXPECT_EQ(editor->addresses(), (QStringList{"a@x.org", "c@x.org"}));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::Delete});
    EXPECT_EQ(home.read(listPath()), QByteArray("c@x.org\na@x.org\nb@x.org\n")) << "nothing written yet";

    click(editor, "EditSave");
    EXPECT_EVENTUALLY(!w->sheet());
    // Save writes the sorted list and refreshes the pop-up.
    EXPECT_EQ(home.read(listPath()), QByteArray("a@x.org\nc@x.org\n"));
    EXPECT_EQ(w->popupEntries(), (QStringList{"a@x.org", "c@x.org", "", "Edit..."}));

    // Removing with sounds off, then Cancel: nothing changes.
    session.prefs.UseSoundsCheckValue = QStringLiteral("false");
    w->ToPopup_Change(QStringLiteral("Edit..."));
    editor = qobject_cast<EditAddresses *>(w->sheet());
    list = child<TypeSelectListBox>(editor, "ListBox1");
    list->setCurrentIndex(list->model()->index(0, 0));
    click(editor, "PushButton2");
    EXPECT_TRUE(child<QPushButton>(editor, "EditSave")->isEnabled());
    EXPECT_EQ(sounds.played.size(), 1) << "no sound with sounds off";
    click(editor, "PushButton3");
    EXPECT_EVENTUALLY(!w->sheet());
    EXPECT_EQ(home.read(listPath()), QByteArray("a@x.org\nc@x.org\n"));
    EXPECT_EQ(w->popupEntries(), (QStringList{"a@x.org", "c@x.org", "", "Edit..."}));
}

TEST_F(EmailCommand, AListThatCannotBeReadIsReportedAndLeftAlone)
{
    // Ten bytes that are not a text list; the length is explicit because of the NUL bytes.
    const QByteArray foreign("GIF89a\0\0\0\0", 10);
    writeList(foreign);
    EmailWindow *w = emailCommand();
    ASSERT_EVENTUALLY(!prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("Email List")));
    EXPECT_TRUE(w->popupEntries().isEmpty());
    w->close();
    // Closing after a failed read leaves the file's bytes untouched.
    EXPECT_EQ(home.read(listPath()), foreign);
}

TEST_F(EmailCommand, SelectAllSelectsTheThreeFields)
{
    EmailWindow *w = emailCommand();
    typeTo(w, QStringLiteral("shop@comics.example"));
    // Select All selects the whole content of the To, Subject and Body fields at once.
    w->EditSelectAll_Action();
    EXPECT_EQ(child<QLineEdit>(w, "MailTo")->selectedText(), QStringLiteral("shop@comics.example"));
    EXPECT_EQ(child<QLineEdit>(w, "Subject")->selectedText(), w->subject());
    EXPECT_EQ(child<QPlainTextEdit>(w, "Body")->textCursor().selectedText().size(), w->body().size());
}

TEST_F(EmailCommand, WideningTheWindowLeavesTheToFieldAndItsPopUpWhereTheyAre)
{
    EmailWindow *w = emailCommand();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, VARNOLT_WAIT_TIMEOUT_MS));
    QWidget *to = child<QLineEdit>(w, "MailTo");
    QWidget *popup = child<QToolButton>(w, "ToPopup");
    QWidget *subject = child<QLineEdit>(w, "Subject");
    QWidget *body = child<QPlainTextEdit>(w, "Body");
    QWidget *send = child<QPushButton>(w, "PushButton1");
    QWidget *progress = child<QProgressBar>(w, "ProgressBar1");
    const QRect toAt = to->geometry();
    const QRect popupAt = popup->geometry();
    const QRect subjectAt = subject->geometry();
    const QRect bodyAt = body->geometry();
    const QRect sendAt = send->geometry();
    const int progressWidth = progress->width();
    // At its smallest the window's To row ends, pop-up and all, where the Subject field ends.
    EXPECT_EQ(popupAt.size(), QSize(21, 20));
    // QRect::right() is left + width - 1, so the pop-up starts 4 pixels after the To field's last
    // pixel.
    EXPECT_EQ(popupAt.left(), toAt.right() + 1 + 4);
    EXPECT_EQ(popupAt.right(), subjectAt.right());

    // Grows the window by 200 by 100. Subject, body and progress bar widen, the body also grows
    // taller, Send moves with the bottom-right corner, and the To field and its pop-up stay put.
    w->resize(w->width() + 200, w->height() + 100);
    // Waits for the layout to apply the new size before comparing geometry.
    ASSERT_EVENTUALLY(subject->width() == subjectAt.width() + 200);
    EXPECT_EQ(to->geometry(), toAt);
    EXPECT_EQ(popup->geometry(), popupAt);
    EXPECT_EQ(body->size(), bodyAt.size() + QSize(200, 100));
    EXPECT_EQ(send->geometry(), sendAt.translated(200, 100));
    EXPECT_EQ(progress->width(), progressWidth + 200);
}

} // namespace
} // namespace varnolt::test
