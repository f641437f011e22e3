/*
 * Tests EmailWindowState end to end against a local SmtpTestServer whose received messages can be
 * read back as records. open loads the address list. send checks the plan and either returns a
 * problem, returns Busy, or starts a CurlSmtpTransport transfer on a WorkerThreads pool. The
 * status then moves from Connecting through Sending to Finished or Not sent, raising
 * statusChanged, and sendFailed on failure. close writes the history file and stops a running
 * transfer, and ASSERT_EVENTUALLY waits for the asynchronous steps.
 */
#include "core/common/WorkerThreads.h"
#include "core/mail/CurlSmtpTransport.h"
#include "core/mail/EmailWindowState.h"
#include "core/prefs/PrefsRecord.h"

#include "support/QtPrinters.h"
#include "support/RefusedThreads.h"
#include "support/SmtpTestServer.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace varnolt;
using test::SmtpTestServer;
using test::TempHome;
using Problem = EmailSendPlan::Problem;

namespace {

// Settings with only the sender and server filled in.
PrefsRecord prefsFor(const QString &server)
{
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 40, 40, QStringLiteral("Zoe"));
    prefs.EmailAddressFieldValue = QStringLiteral("zoe@example.org");
    prefs.SMTPServerFieldValue = server;
    return prefs;
}

// The window's state with the statuses it went through; its transfers run on its own pool,
// which waits for them when the window is gone.
struct Window
{
    // The transport is built on pool, which is declared before state, so the pool exists first and
    // is destroyed after state, waiting for its transfers.
    explicit Window(const QString &listPath)
        : state(listPath, std::make_unique<CurlSmtpTransport>(pool))
    {
        // Each status text is recorded at every change, so tests can compare the whole sequence.
        QObject::connect(&state, &EmailWindowState::statusChanged, [this] { statuses << state.statusText(); });
        QObject::connect(&state, &EmailWindowState::sendFailed, [this](const QString &heading, const QString &message) {
            failures << heading + u'\n' + message;
        });
    }
    WorkerThreads pool{QStringLiteral("SMTP transfers"), 4};
    EmailWindowState state;
    QStringList statuses;
    QStringList failures; // heading and message on two lines
};

TEST(EmailWindowState, AnAcceptedMessageGoesThroughEveryStatusToALocalAddress)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    TempHome home;
    const QString list = home.write(QStringLiteral("Email List"), "old@x.com\n");
    Window window(list);
    // An empty string from open means the list loaded without error.
    EXPECT_EQ(window.state.open(), QString());
    EXPECT_EQ(window.state.statusText(), QStringLiteral("Idle."));

    // A mailbox on a local host: the only dot stands before the "@".
    EXPECT_EQ(window.state.send(QStringLiteral("first.last@localhost"), QStringLiteral("S"),
                                QStringLiteral("B"), prefsFor(server.setting()), QDateTime::currentDateTime()),
              Problem::None);
    // The window is busy as soon as send returns, so a second send is refused with Busy rather
    // than queued.
    EXPECT_TRUE(window.state.isBusy());
    EXPECT_EQ(window.state.send(QStringLiteral("shop@comics.example"), {}, {}, prefsFor(server.setting()),
                                QDateTime::currentDateTime()),
              Problem::Busy);
    // The history gains the address when Send is pressed, before the transfer ends.
    EXPECT_EQ(window.state.addressLists().history(), (QStringList{"old@x.com", "first.last@localhost"}))
        << "in the history from the moment Send was pressed";
    ASSERT_EVENTUALLY(window.state.status() == EmailWindowState::Status::Finished);

    EXPECT_EQ(window.statuses, (QStringList{"Connecting...", "Sending...", "Finished."}));
    EXPECT_FALSE(window.state.isBusy());
    const QList<QJsonObject> messages = server.records(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].value(QStringLiteral("rcpt_tos")).toVariant().toStringList().contains(QStringLiteral("first.last@localhost")))
        << QJsonDocument(messages[0]).toJson().toStdString();
    // Closing writes the loaded list followed by the sent address.
    ASSERT_TRUE(window.state.close());
    EXPECT_EQ(home.read(list), QByteArray("old@x.com\nfirst.last@localhost\n"));
}

TEST(EmailWindowState, ARefusedMessageLeavesTheBusyStateAndStaysInTheHistory)
{
    // The server rejects every recipient, so the transfer reaches Sending and then fails.
    SmtpTestServer server({.rejectRecipients = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    TempHome home;
    const QString list = home.root() + QStringLiteral("/Email List");
    Window window(list);
    window.state.open();
    const PrefsRecord prefs = prefsFor(server.setting());
    ASSERT_EQ(window.state.send(QStringLiteral("shop@comics.example"), {}, {}, prefs, QDateTime::currentDateTime()),
              Problem::None);
    ASSERT_EVENTUALLY(!window.failures.isEmpty());

    EXPECT_EQ(window.statuses, (QStringList{"Connecting...", "Sending...", "Not sent."}));
    EXPECT_FALSE(window.state.isBusy());
    // The failure text carries the server's reply code.
    EXPECT_TRUE(window.failures[0].contains(QStringLiteral("550 5.1.1"))) << window.failures[0].toStdString();
    // Send was pressed for it: the address is in the history, whatever the server said.
    EXPECT_EQ(window.state.addressLists().history(), QStringList{QStringLiteral("shop@comics.example")});

    // Send again: a new attempt with a new message.
    ASSERT_EQ(window.state.send(QStringLiteral("shop@comics.example"), {}, {}, prefs, QDateTime::currentDateTime()),
              Problem::None);
    ASSERT_EVENTUALLY(window.failures.size() == 2);
    window.state.close();
    // Both attempts appended the address, so it is written twice.
    EXPECT_EQ(home.read(list), QByteArray("shop@comics.example\nshop@comics.example\n"));
}

// A failed check changes nothing: no status change, no busy state and no transfer.
TEST(EmailWindowState, AFailedCheckChangesNothing)
{
    TempHome home;
    Window window(home.root() + QStringLiteral("/Email List"));
    window.state.open();
    EXPECT_EQ(window.state.send(QStringLiteral("shop@comics.example"), {}, {}, prefsFor({}),
                                QDateTime::currentDateTime()),
              Problem::ServerMissing);
    EXPECT_EQ(window.state.statusText(), QStringLiteral("Idle."));
    EXPECT_TRUE(window.statuses.isEmpty());
    EXPECT_FALSE(window.state.isBusy());
}

TEST(EmailWindowState, ClosingMidTransferStopsItAndStillWritesTheHistory)
{
    // The server holds the message, so the transfer stays in Sending until close cancels it.
    SmtpTestServer server({.holdsTheMessage = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    TempHome home;
    const QString list = home.write(QStringLiteral("Email List"), "b@x.com\na@x.com\n");
    auto window = std::make_unique<Window>(list);
    window->state.open();
    window->state.send(QStringLiteral("shop@comics.example"), {}, {}, prefsFor(server.setting()),
                       QDateTime::currentDateTime());
    ASSERT_EVENTUALLY(window->state.status() == EmailWindowState::Status::Sending);

    ASSERT_TRUE(window->state.close());
    // A second close runs no closing steps again and still returns true.
    EXPECT_TRUE(window->state.close()) << "the closing steps run once";
    WorkerThreads &pool = window->pool;
    EXPECT_TRUE(pool.waitForDone(test::SystemViewBoundMs)) << "the cancelled transfer ends at once";
    // Destroying the window destroys state and then the pool. The file then holds the loaded list,
    // sorted when loaded, followed by the send.
    window.reset();
    EXPECT_EQ(home.read(list), QByteArray("a@x.com\nb@x.com\nshop@comics.example\n"));
}

// When no worker can carry a transfer (every worker still ending an earlier one, or the
// system refusing a new thread at its limit), Send still answers: the message ends as not
// sent with the reason for the window to show, nothing is left running for the window's
// close to wait for, and a later Send goes out once a worker can be had.
TEST(EmailWindowState, ASendThatNoWorkerCanCarryEndsAsNotSentWithTheReason)
{
    // takeWorkers makes the pool's workers unavailable for one send and returns the call that
    // makes them available again.
    struct Case
    {
        const char *name;
        // Makes workers unavailable for the send; the returned call makes them available.
        std::function<std::function<void()>(WorkerThreads &)> takeWorkers;
        QString reason;
    };
    const QString start = QStringLiteral("could not start sending to the mail server \u201C127.0.0.1\u201D.\n");
    const std::vector<Case> cases{
        {"every worker busy",
         [](WorkerThreads &pool) -> std::function<void()> {
             // One thread, taken by a task that waits on the semaphore until giveBack releases it.
             // The shared_ptr keeps the semaphore alive for both lambdas.
             pool.setMaxThreadCount(1);
             auto held = std::make_shared<QSemaphore>();
             pool.start([held] { held->acquire(); });
             return [held] { held->release(); };
         },
         start + QStringLiteral("Earlier messages are still being ended")},
        {"no thread made by the system",
         [](WorkerThreads &) -> std::function<void()> {
             // Holding a RefusedThreads object sets up the "no thread made by the system" case;
             // giveBack drops the last reference to it.
             auto refused = std::make_shared<test::RefusedThreads>();
             return [refused]() mutable { refused.reset(); };
         },
         start + QStringLiteral("The system could not start a new thread")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server;
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        TempHome home;
        Window window(home.root() + QStringLiteral("/Email List"));
        window.state.open();
        const PrefsRecord prefs = prefsFor(server.setting());
        const auto send = [&] {
            return window.state.send(QStringLiteral("shop@comics.example"), {}, {}, prefs,
                                     QDateTime::currentDateTime());
        };

        std::function<void()> giveBack = c.takeWorkers(window.pool);
        // If an assertion returns early, the guard gives the workers back, so a held thread or a
        // refusal never outlasts the iteration.
        auto release = qScopeGuard([&] { giveBack(); });
        // The worker shortage is no check problem: send still returns None, and the failure
        // arrives later as Not sent.
        ASSERT_EQ(send(), Problem::None);
        release.dismiss();
        giveBack();
        ASSERT_EVENTUALLY(!window.state.isBusy());
        // No "Sending..." status appears, because no transfer ever began.
        EXPECT_EQ(window.statuses, (QStringList{"Connecting...", "Not sent."}));
        ASSERT_EQ(window.failures.size(), 1);
        EXPECT_TRUE(window.failures[0].contains(c.reason)) << window.failures[0].toStdString();
        EXPECT_TRUE(window.failures[0].endsWith(QStringLiteral("you can try again.")));
        ASSERT_TRUE(window.pool.waitForDone(test::SystemViewBoundMs)) << "nothing is left to wait for";
        EXPECT_TRUE(server.records(QStringLiteral("message")).isEmpty());

        // Cleared so the second send's statuses can be compared alone; with workers back, that
        // send goes through in full.
        window.statuses.clear();
        ASSERT_EQ(send(), Problem::None);
        ASSERT_EVENTUALLY(!window.state.isBusy());
        EXPECT_EQ(window.statuses, (QStringList{"Connecting...", "Sending...", "Finished."}));
        EXPECT_EQ(server.records(QStringLiteral("message")).size(), 1);
    }
}

} // namespace
