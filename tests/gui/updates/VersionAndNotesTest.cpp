/*
 * Drives the program-version check, its result dialogs and the data file status window through
 * UpdatesCommands, against the fixture's loopback server. The menu action shows a check window
 * that closes once a result arrives. armVersionCheck makes a hidden one that shows a dialog only
 * when the served version differs from "1.5". HTML, empty, error and hanging answers all count as
 * a failed check. Replies come through the event loop, so tests poll with ASSERT_EVENTUALLY and
 * find windows by type with openWindow.
 */
#include "UpdatesFixture.h"

#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/StatusCheck.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdateNeeded.h"

#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using namespace varnolt;
using namespace varnolt::test;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

using VersionCheckTest = UpdatesFixture;

TEST_F(VersionCheckTest, SameVersionInAnyCaseSaysUpToDateFromTheMenu)
{
    // Surrounding blanks and line ends are not significant, so each of the three bodies counts as
    // the running version 1.5.
    for (const QByteArray &body : {QByteArray("1.5"), QByteArray("1.5\n"), QByteArray(" 1.5 \r\n")}) {
        server.route(VersionPath, body);
        updates->AppleCheckforUpdates_Action();
        UpdateCheckWindow *check = openWindow<UpdateCheckWindow>();
        ASSERT_TRUE(check && check->isVisible());
        EXPECT_EQ(text(check, "StaticText1"), QStringLiteral("You are currently using Varnolt v1.5."));
        // Read straight after the action, before the event loop has delivered the reply.
        EXPECT_EQ(check->statusText(), QStringLiteral("Connecting to server..."));
        ASSERT_EVENTUALLY(openWindow<NoUpdateWindow>() != nullptr);
        // The check window is gone once the result dialog is up.
        EXPECT_EQ(openWindow<UpdateCheckWindow>(), nullptr);
        NoUpdateWindow *dialog = openWindow<NoUpdateWindow>();
        EXPECT_EQ(text(dialog, "StaticText2"), NoUpdateWindow::Heading);
        EXPECT_EQ(text(dialog, "MessageText"), NoUpdateWindow::Message);
        // Closing the dialog here lets the next round start with no window open.
        click(dialog, "PushButton1");
        EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);
    }
}

TEST_F(VersionCheckTest, LaunchCheckIsSilentUnlessTheVersionDiffers)
{
    // The launch check makes its window at once but keeps it hidden while it works.
    updates->armVersionCheck();
    ASSERT_NE(openWindow<UpdateCheckWindow>(), nullptr);
    EXPECT_FALSE(openWindow<UpdateCheckWindow>()->isVisible());
    // With the same version, the hidden check ends after exactly one request and shows nothing.
    ASSERT_EVENTUALLY(openWindow<UpdateCheckWindow>() == nullptr);
    EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);
    EXPECT_EQ(server.requestCount(VersionPath), 1);

    // 1.4 is lower than 1.5 yet still offered, because only a difference from the running version
    // matters.
    server.route(VersionPath, QByteArray("1.4\n"));
    updates->armVersionCheck();
    ASSERT_EVENTUALLY(openWindow<UpdateNeeded>() != nullptr);
    UpdateNeeded *dialog = openWindow<UpdateNeeded>();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(openWindow<UpdateCheckWindow>(), nullptr);
    EXPECT_EQ(text(dialog, "StaticText1"), QStringLiteral("A new version of Varnolt is available."));
    EXPECT_EQ(text(dialog, "MessageText"),
              QStringLiteral("Varnolt version 1.4 is ready for download! Click the \"Download\" "
                             "button below to get the new release."));
    // The Cancel button is fixed at these pixel coordinates, so any layout change to UpdateNeeded
    // shows up here.
    EXPECT_EQ(child<QPushButton>(dialog, "Cancel")->geometry(), QRect(291, 104, 72, 20));
}

TEST_F(VersionCheckTest, DownloadOpensTheMakersAddressAndCancelDoesNot)
{
    server.route(VersionPath, QByteArray("2.0"));
    updates->AppleCheckforUpdates_Action();
    ASSERT_EVENTUALLY(openWindow<UpdateNeeded>() != nullptr);
    test::activate(openWindow<UpdateNeeded>());
    // Escape acts as Cancel and opens no address.
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(openWindow<UpdateNeeded>(), nullptr);
    EXPECT_TRUE(prompter.openedUrls.isEmpty());

    updates->AppleCheckforUpdates_Action();
    ASSERT_EVENTUALLY(openWindow<UpdateNeeded>() != nullptr);
    test::activate(openWindow<UpdateNeeded>());
    // Return acts as the default Download button and opens exactly one address.
    test::pressKey(Qt::Key_Return);
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    // The download path is resolved against the server's base URL, so the address points at the
    // loopback server.
    EXPECT_EQ(prompter.openedUrls.first(), server.baseUrl().resolved(QUrl(QStringLiteral("/downloads/software/Varnolt.dmg"))));
    EXPECT_EQ(openWindow<UpdateNeeded>(), nullptr);
    EXPECT_EQ(openWindow<UpdateCheckWindow>(), nullptr);
}

TEST_F(VersionCheckTest, GarbageOrFailureIsAFailedCheckNeverANewVersion)
{
    // An HTML page, an empty body, a 404 carrying a plausible version, and a server that never
    // answers.
    const LoopbackHttpServer::Response answers[] = {
        {200, "<html><body>Welcome!</body></html>"},
        {200, ""},
        {404, "1.6"},
        {200, "", Behaviour::Hang},
    };
    for (const auto &answer : answers) {
        server.route(VersionPath, answer);
        // Only the server that never answers meets the short limit.
        network.shortLimitFor(answer.behaviour == Behaviour::Hang ? QStringList{VersionPath} : QStringList());
        // Hidden: nothing at all.
        updates->armVersionCheck();
        // A failed hidden check just removes its window and shows no dialog.
        ASSERT_EVENTUALLY(openWindow<UpdateCheckWindow>() == nullptr);
        EXPECT_EQ(openWindow<UpdateNeeded>(), nullptr);
        // Visible: the reason, in the check window, which can be closed.
        updates->AppleCheckforUpdates_Action();
        UpdateCheckWindow *check = openWindow<UpdateCheckWindow>();
        // check is taken right after the action, so the window exists before the failure arrives.
        ASSERT_EVENTUALLY(check->hasFailed());
        EXPECT_EQ(check->statusText(), QStringLiteral("The check failed."));
        // The failure text never echoes the served body, so the HTML page's words stay out of the
        // window.
        EXPECT_FALSE(text(check, "StaticText2").contains(QStringLiteral("Welcome")));
        EXPECT_EQ(openWindow<UpdateNeeded>(), nullptr);
        click(check, "PushButton1");
        EXPECT_EQ(openWindow<UpdateCheckWindow>(), nullptr);
    }
}

TEST_F(VersionCheckTest, DataCheckDialogLeavesAPendingVersionCheckAlone)
{
    // A current shipping file lets the data check end with the data "current" wording.
    home.write(paths.shippingFile(), "Shipping This Week: March 16, 2005\r\nMarvel Comics\r\nA1\tX\t$1\r\n");
    server.route(VersionPath, QByteArray("1.6"));
    // A copy of the fixture's context, so only the start delay differs. The old commands are
    // destroyed when the new ones are assigned.
    UpdatesContext slow = updates->context();
    // Pending until the test fires it, however slow the machine is.
    slow.timings.versionCheckStartMs = 10 * 60 * 1000;
    updates = std::make_unique<UpdatesCommands>(slow);
    updates->armVersionCheck();
    // The data check runs while the launch version check still waits on its timer.
    updates->AppleCheckforDataFileUpdates_Action();
    ASSERT_EVENTUALLY(openWindow<NoUpdateWindow>() != nullptr);
    EXPECT_EQ(text(openWindow<NoUpdateWindow>(), "StaticText2"), DataFileUpdate::CurrentHeading);
    UpdateCheckWindow *pending = openWindow<UpdateCheckWindow>();
    ASSERT_NE(pending, nullptr) << "the launch version check goes on";
    // No version request has gone out yet, because the timer has not fired.
    EXPECT_EQ(server.requestCount(VersionPath), 0);
    auto *timer = pending->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // Restarting Timer1 with zero delay fires the pending check on the next event loop pass
    // instead of after 600000 ms, which is ten minutes.
    timer->start(0);

    // It still reports its own result.
    ASSERT_EVENTUALLY(openWindow<UpdateNeeded>() != nullptr);
    EXPECT_EQ(server.requestCount(VersionPath), 1);
    EXPECT_EQ(openWindow<UpdateCheckWindow>(), nullptr);
    // Closes the data dialog, which is still open under the UpdateNeeded dialog.
    click(openWindow<NoUpdateWindow>(), "PushButton1");

    // The next dialog starts with the program wording again.
    EXPECT_EQ(text(&updates->noUpdateWindow(), "StaticText2"), NoUpdateWindow::Heading);
}

TEST_F(VersionCheckTest, ProgramResultReplacesTheDataWordingOfAnOpenDialog)
{
    // Puts the data wording on the shared NoUpdateWindow before the program check reports into it.
    updates->noUpdateWindow().showWording(DataFileUpdate::CurrentHeading, DataFileUpdate::CurrentMessage);
    updates->AppleCheckforUpdates_Action();
    ASSERT_EVENTUALLY(openWindow<UpdateCheckWindow>() == nullptr);
    ASSERT_NE(openWindow<NoUpdateWindow>(), nullptr);
    EXPECT_EQ(text(openWindow<NoUpdateWindow>(), "StaticText2"), NoUpdateWindow::Heading);
    EXPECT_EQ(text(openWindow<NoUpdateWindow>(), "MessageText"), NoUpdateWindow::Message);
}

using StatusCheckTest = UpdatesFixture;

TEST_F(StatusCheckTest, ShowsTheNotesAsPlainText)
{
    // Notes use ** as a paragraph break. Each pair becomes two newlines, and the trailing ***
    // leaves one * after the last break. The HTML tags stay as literal text.
    server.route(NotesPath, QByteArray("<b>Late</b> this week.**Next week: on time***"));
    updates->AppleCheckDataFileStatus_Action();
    // Choosing the action twice still gives one window and, as checked below, one request.
    updates->AppleCheckDataFileStatus_Action();
    StatusCheck *window = openWindow<StatusCheck>();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Data File Status"));
    EXPECT_EQ(window->size(), QSize(400, 239));
    auto *field = child<QPlainTextEdit>(window, "TextField");
    // The placeholder shown until the notes arrive.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("One moment, please..."));
    EXPECT_EQ(text(window, "StaticText1"), QStringLiteral("Checking status..."));
    ASSERT_EVENTUALLY(text(window, "StaticText1") == QStringLiteral("Finished."));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("<b>Late</b> this week.\n\nNext week: on time\n\n*"));
    EXPECT_EQ(child<QProgressBar>(window, "ProgressBar1")->maximum(), 100);
    EXPECT_EQ(server.requestCount(NotesPath), 1);
    click(window, "PushButton1");
    EXPECT_EQ(openWindow<StatusCheck>(), nullptr);
}

TEST_F(StatusCheckTest, FailureIsShownAndCtrlWClosesAtAnyTime)
{
    server.route(NotesPath, {404, "<html>missing</html>"});
    updates->AppleCheckDataFileStatus_Action();
    StatusCheck *window = openWindow<StatusCheck>();
    ASSERT_EVENTUALLY(text(window, "StaticText1") == QStringLiteral("Failed."));
    // The body holds no 404, so this text must come from the HTTP status.
    EXPECT_TRUE(child<QPlainTextEdit>(window, "TextField")->toPlainText().contains(QStringLiteral("404")));
    test::activate(window);
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(openWindow<StatusCheck>(), nullptr);

    server.route(NotesPath, {200, "", Behaviour::Hang});
    updates->AppleCheckDataFileStatus_Action();
    // Waiting for the second request makes sure the window is mid-fetch when Ctrl+W closes it.
    ASSERT_EVENTUALLY(server.requestCount(NotesPath) == 2);
    test::activate(openWindow<StatusCheck>());
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(openWindow<StatusCheck>(), nullptr);
    updates->AppleCheckDataFileStatus_Action();
    // Reopening starts from the placeholder, and a third request shows that a fresh fetch begins.
    EXPECT_EQ(child<QPlainTextEdit>(openWindow<StatusCheck>(), "TextField")->toPlainText(),
              QStringLiteral("One moment, please..."));
    ASSERT_EVENTUALLY(server.requestCount(NotesPath) == 3);
}

} // namespace
