/*
 * Drives the Tools e-mail window inside the whole program: opening it from the menu, Select All
 * and Ctrl+A over its fields, the settings sheet that sending raises, its place on screen, and
 * what ending the program does to the window, the address history and a send still running. The
 * fixture puts one ticked row in list 1, so the window's body has a title to show. Each test asks
 * program->mail().window() again rather than keeping a pointer, since the command builds a new
 * window after a close.
 */
#include "support/Wait.h"
#include "support/QtPrinters.h"
#include "support/gui/KeyInput.h"
#include "support/SmtpTestServer.h"
#include "support/SystemView.h"
#include "support/gui/ProgramFixture.h"

#include "core/releases/ReleaseRow.h"
#include "gui/mail/EmailSettings.h"
#include "gui/mail/EmailWindow.h"
#include "gui/mail/MailCommands.h"
#include "gui/prefs/PrefsCommands.h"
#include "gui/widgets/AlertText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPushButton>
#include <QTest>

using namespace varnolt;
using namespace varnolt::test;

namespace {

class MailInTheProgram : public ProgramFixture
{
protected:
    MailInTheProgram()
    {
        session.paths.createFolders();
        session.main.listBox(1).setRows({ReleaseRow::make(QStringLiteral("Hellboy #3"), QStringLiteral("A1"),
                                                          QStringLiteral("2.99"))});
        session.main.listBox(1).setTicks({true});
    }
    // Null when no e-mail window is open, as the settings-sheet test expects after its OK.
    EmailWindow *emailWindow() const { return program->mail().window(); }
    QStringList windowMenuEntries() const
    {
        QStringList entries;
        // Only actions after the first five are collected, so the comparison covers just the
        // entries that follow them.
        for (const QAction *a : menu().menu(u"WindowMenu")->actions().mid(5))
            entries << a->text();
        return entries;
    }
};

TEST_F(MailInTheProgram, TheToolsItemOpensTheWindowWithItsSelectAllAndNoWindowMenuEntry)
{
    item("ToolsEmailSelections")->trigger();
    EmailWindow *w = emailWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->body().contains(QStringLiteral("Hellboy #3")));
    // The Window menu lists the main window alone.
    EXPECT_EQ(windowMenuEntries(), QStringList({"Varnolt"}));

    // Select All works on the active window, so the e-mail window is activated and waited for
    // before the menu item runs.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, VARNOLT_WAIT_TIMEOUT_MS));
    w->findChild<QLineEdit *>(QStringLiteral("MailTo"))->setText(QStringLiteral("shop@comics.example"));
    openAndClose("UntitledMenu10"); // the Edit menu's enabling pass
    ASSERT_TRUE(item("EditSelectAll")->isEnabled());
    item("EditSelectAll")->trigger();
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("MailTo"))->selectedText(),
              QStringLiteral("shop@comics.example"));

    // Closed, the next command makes a fresh one.
    QPointer<EmailWindow> first(w);
    w->close();
    // The QPointer turns null once the closed window is deleted; the check is polled because
    // deletion need not happen inside close().
    ASSERT_EVENTUALLY(!first);
    item("ToolsEmailSelections")->trigger();
    ASSERT_TRUE(emailWindow());
    // An empty To field shows the new window carried nothing over from the first one.
    EXPECT_EQ(emailWindow()->to(), QString());
    EXPECT_EQ(windowMenuEntries(), QStringList({"Varnolt"}));
}

TEST_F(MailInTheProgram, CtrlASelectsTheWholeTextOfTheThreeFieldsWhereverTheFocusIs)
{
    window().show(); // the menu bar's keys work while it is on screen
    item("ToolsEmailSelections")->trigger();
    EmailWindow *w = emailWindow();
    ASSERT_TRUE(w);
    auto *to = w->findChild<QLineEdit *>(QStringLiteral("MailTo"));
    auto *subject = w->findChild<QLineEdit *>(QStringLiteral("Subject"));
    auto *body = w->findChild<QPlainTextEdit *>(QStringLiteral("Body"));
    to->setText(QStringLiteral("shop@comics.example"));
    ASSERT_FALSE(subject->text().isEmpty());
    ASSERT_FALSE(body->toPlainText().isEmpty());

    // The fourth target is a button with no text of its own, showing the shortcut still reaches
    // the three fields when none of them has focus.
    for (QWidget *focus : {static_cast<QWidget *>(to), static_cast<QWidget *>(subject),
                           static_cast<QWidget *>(body),
                           static_cast<QWidget *>(w->findChild<QPushButton *>(QStringLiteral("PushButton1")))}) {
        const std::string name = focus->objectName().toStdString();
        // Each pass first clears every selection, or a Ctrl+A from the pass before would already
        // satisfy the checks; moving the body's cursor to the end drops its selection.
        to->deselect();
        subject->deselect();
        body->moveCursor(QTextCursor::End);
        focusOn(focus);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(to->selectedText(), to->text()) << name;
        EXPECT_EQ(subject->selectedText(), subject->text()) << name;
        const QTextCursor cursor = body->textCursor();
        EXPECT_EQ(cursor.selectionStart(), 0) << name;
        EXPECT_EQ(cursor.selectionEnd(), body->toPlainText().size()) << name;
    }
}

TEST_F(MailInTheProgram, SettingsSheetOkOpensOurPreferencesOnTheEmailPane)
{
    session.prefs.EmailAddressFieldValue = QStringLiteral("reader@example.org");
    item("ToolsEmailSelections")->trigger();
    EmailWindow *w = emailWindow();
    w->findChild<QLineEdit *>(QStringLiteral("MailTo"))->setText(QStringLiteral("shop@comics.example"));
    // With To filled, PushButton1 is expected to put up the EmailSettings sheet instead of
    // sending.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    auto *settings = qobject_cast<EmailSettings *>(w->sheet());
    ASSERT_TRUE(settings);
    // The message names what OK opens, not the system's Internet preferences.
    const QString message = settings->findChild<AlertText *>(QStringLiteral("MessageText"))->text();
    EXPECT_FALSE(message.contains(QStringLiteral("Internet Preferences"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("open the \"Email\" pane of the Preferences"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"SMTP server:\"")));
    QTest::mouseClick(settings->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);

    // OK on the sheet closes the e-mail window as well as opening the preferences.
    EXPECT_EQ(emailWindow(), nullptr);
    ASSERT_TRUE(program->prefs().window());
    EXPECT_EVENTUALLY(program->prefs().window()->currentPane() == PreferencesWindow::Email);
}

TEST_F(MailInTheProgram, TheEndOfTheProgramClosesTheWindowAndWritesTheHistory)
{
    // The file starts out of order, so finding the same two addresses sorted afterwards proves
    // ending the program rewrote it.
    home.write(session.paths.emailListFile(), "zed@x.org\namy@x.org\n");
    item("ToolsEmailSelections")->trigger();
    ASSERT_TRUE(emailWindow());
    // The window is still open here; destroying the program is the step under test.
    program.reset();
    EXPECT_EQ(home.read(session.paths.emailListFile()), QByteArray("amy@x.org\nzed@x.org\n"));
}

// A message on its way when the program ends (the server holds its answer) is cancelled,
// and its worker has ended by the time the program is gone: nothing of the transfer runs on
// into the end of the process.
TEST_F(MailInTheProgram, TheEndOfTheProgramEndsASendInFlightBeforeItIsGone)
{
    // holdsTheMessage keeps the server from answering the message, so the send is still in flight
    // when the program ends.
    test::SmtpTestServer server({.holdsTheMessage = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    session.prefs.SMTPServerFieldValue = server.setting();
    session.prefs.EmailAddressFieldValue = QStringLiteral("reader@example.org");
    item("ToolsEmailSelections")->trigger();
    EmailWindow *w = emailWindow();
    ASSERT_TRUE(w);
    w->findChild<QLineEdit *>(QStringLiteral("MailTo"))->setText(QStringLiteral("shop@comics.example"));
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    auto *status = w->findChild<QLabel *>(QStringLiteral("StatusText"));
    // Waiting for "Sending..." makes sure the transfer has started before the program is torn
    // down.
    ASSERT_EVENTUALLY(status->text() == QStringLiteral("Sending..."));
    EXPECT_EQ(threadsNamed("SMTP transfers"), 1) << "the transfer runs on a mail worker";

    program.reset();
    // Joined: the system may list the worker a moment longer, on its way out.
    EXPECT_EQ(awaitView([] { return threadsNamed("SMTP transfers"); }, 0), 0);
    // No message reached the server and nothing reached the prompter, yet the recipient still went
    // into the history file.
    EXPECT_TRUE(server.records(QStringLiteral("message")).isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).toStdString();
    EXPECT_EQ(home.read(session.paths.emailListFile()), QByteArray("shop@comics.example\n"));
}

TEST_F(MailInTheProgram, TheWindowOpensOverTheMainWindowAndWhollyOnItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window where it starts, then pushed into the bottom-right corner.
    for (const bool cornered : {false, true}) {
        SCOPED_TRACE(cornered ? "main window in the corner" : "main window where it starts");
        MainWindow &main = window();
        main.show();
        // QRect's right() and bottom() are one less than left plus width and top plus height, so
        // the +1 puts the frame's far edge on the area's last pixel; for example, a right of 1919
        // and a width of 700 give x 1220.
        if (cornered)
            main.move(area.right() - main.frameGeometry().width() + 1,
                      area.bottom() - main.frameGeometry().height() + 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, VARNOLT_WAIT_TIMEOUT_MS));

        item("ToolsEmailSelections")->trigger();
        EmailWindow *w = emailWindow();
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, VARNOLT_WAIT_TIMEOUT_MS));
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height();
        // In both passes the e-mail window's centre must lie on the main window.
        EXPECT_TRUE(main.frameGeometry().contains(frame.center()))
            << "not over the main window: " << frame.x() << "," << frame.y();
        // Each pass waits for deletion so the next trigger builds a new window and places it
        // afresh.
        QPointer<EmailWindow> gone(w);
        w->close();
        ASSERT_EVENTUALLY(!gone);
    }
}

} // namespace
