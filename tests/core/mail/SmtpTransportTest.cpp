/*
 * Tests the SMTP transport against a local test server. Each test fills in prefs, turns them into
 * a job through EmailSendPlan, sends it on the fixture's worker pool and waits until a Watch has
 * seen "sent" or "failed". Only then does it read what the server recorded: JSON objects for each
 * stage it saw ("ehlo", "auth", "message"), plus the message bytes. A Watch is always made before
 * its send, so the first event is caught. For the remote-server cases, a name that is not this
 * machine is mapped onto the loopback server through the job's resolveOverride.
 */
#include "core/common/WorkerThreads.h"
#include "core/mail/CurlSmtpTransport.h"
#include "core/mail/EmailSendPlan.h"
#include "core/prefs/PrefsRecord.h"

#include "support/QtPrinters.h"
#include "support/SmtpTestServer.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using namespace varnolt;
using test::SmtpTestServer;

namespace {

// A non-ASCII letter and a blank in the password let the auth checks show that it reaches the
// server as typed, neither re-encoded nor cut at the space.
const QString Password = QStringLiteral("s3cr\u00e9t pass");

// Everything the transport reports, in order.
struct Watch
{
    // Signals are recorded as they arrive, so events keeps their order. failure holds the most
    // recent failure delivered.
    explicit Watch(SmtpTransport &transport)
    {
        QObject::connect(&transport, &SmtpTransport::connectionEstablished, [this] { events << "connected"; });
        QObject::connect(&transport, &SmtpTransport::messageSent, [this] { events << "sent"; });
        QObject::connect(&transport, &SmtpTransport::failed, [this](const SmtpFailure &f) {
            events << "failed";
            failure = f;
        });
    }
    // Both events end a transfer. The tests poll this with ASSERT_EVENTUALLY, so a transfer that
    // reports neither fails the wait instead of hanging.
    bool done() const { return events.contains("sent") || events.contains("failed"); }

    QStringList events;
    // Stays a default SmtpFailure until a failed signal arrives; failureKind reads its kind.
    SmtpFailure failure;
};

PrefsRecord prefsFor(const QString &server)
{
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 40, 40, QStringLiteral("Zoe"));
    prefs.EmailNameFieldValue = QStringLiteral("Zo\u00eb Smith");
    prefs.EmailAddressFieldValue = QStringLiteral("zoe@example.org");
    prefs.SMTPServerFieldValue = server;
    // Set but not used unless authentication is ticked.
    prefs.aUsernameFieldValue = QStringLiteral("zoe");
    // Username and password are always filled in, so a test that wants a login only ticks
    // UseAuthenticationCheckValue.
    prefs.aPasswordFieldValue = Password;
    return prefs;
}

// The recipient and subject are fixed, and only the body varies. A plan that reports a problem
// fails the test through the EXPECT, but its job is still returned, so the test runs on.
SmtpJob jobFor(const PrefsRecord &prefs, const QString &body = QStringLiteral("Batman #600, $2.99"))
{
    EmailSendPlan plan = EmailSendPlan::make(QStringLiteral("shop@comics.example"),
                                             QStringLiteral("Zo\u00eb's Pull List For 05-05-2004..."), body,
                                             prefs, QDateTime::currentDateTime());
    EXPECT_EQ(plan.problem, EmailSendPlan::Problem::None);
    return plan.job;
}

// The server name that is not this machine, mapped onto the loopback test server.
SmtpJob remoteJob(const SmtpTestServer &server, PrefsRecord prefs)
{
    const QString host = QStringLiteral("mail.example.test");
    // The setting must name the remote host before jobFor runs, so the job the plan builds
    // addresses that host rather than 127.0.0.1.
    prefs.SMTPServerFieldValue = host + u':' + QString::number(server.port());
    SmtpJob job = jobFor(prefs);
    job.resolveOverride = (host + u':' + QString::number(server.port()) + QStringLiteral(":127.0.0.1")).toLatin1();
    return job;
}

SmtpFailure::Kind failureKind(const Watch &watch)
{
    return watch.failure.kind;
}

// The transports of a test run on this pool, which outlives them as the mail subsystem's
// pool outlives its windows.
class SmtpTransportTest : public ::testing::Test
{
protected:
    // A fixture member, so it is built before the transports that are locals in each test body and
    // destroyed after them; up to 4 transfers can run at once.
    WorkerThreads pool{QStringLiteral("SMTP transfers"), 4};
};

TEST_F(SmtpTransportTest, DeliversTheMessageByteForByte)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    // Lines that SMTP's end-of-data marker could swallow arrive unchanged.
    const QString body = QStringLiteral("Astro City: L\u00e9gende, $2.99\r.Hack // Legend, $3.50\r.\r..\r"
                                        "\rTotal: 2 titles.");
    const SmtpJob job = jobFor(prefsFor(server.setting()), body);
    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    // send returns true when the transfer starts. isBusy is already true before any event arrives.
    ASSERT_TRUE(transport.send(job));
    EXPECT_TRUE(transport.isBusy());
    ASSERT_EVENTUALLY(watch.done());

    // Exactly these two events in this order: a failure anywhere would add "failed".
    EXPECT_EQ(watch.events, (QStringList{"connected", "sent"}));
    EXPECT_FALSE(transport.isBusy());
    const QList<QJsonObject> messages = server.records(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][QStringLiteral("mail_from")].toString(), QStringLiteral("zoe@example.org"));
    EXPECT_EQ(messages[0][QStringLiteral("rcpt_tos")].toArray(), QJsonArray{QStringLiteral("shop@comics.example")});
    // The server's copy equals the built message byte for byte. The next check shows the body's
    // lone CRs became CRLF line ends, and the lines ".", ".." and ".Hack" came through as they
    // were.
    EXPECT_EQ(server.messageContent(), job.message);
    EXPECT_TRUE(server.messageContent().contains("\r\n.Hack // Legend, $3.50\r\n.\r\n..\r\n"));
    EXPECT_TRUE(server.records(QStringLiteral("auth")).isEmpty())
        << "authentication is not ticked: the account and password stay at home";
}

TEST_F(SmtpTransportTest, AuthenticatesOverLoopbackWithTheAccountAndPasswordAsTyped)
{
    // acceptedLogin takes "login:password"; only this pair is accepted.
    SmtpTestServer server({.acceptedLogin = QStringLiteral("zoe:") + Password});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    PrefsRecord prefs = prefsFor(server.setting());
    prefs.UseAuthenticationCheckValue = QStringLiteral("true");
    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    transport.send(jobFor(prefs));
    ASSERT_EVENTUALLY(watch.done());

    EXPECT_EQ(watch.events, (QStringList{"connected", "sent"}));
    const QList<QJsonObject> auth = server.records(QStringLiteral("auth"));
    ASSERT_EQ(auth.size(), 1);
    EXPECT_EQ(auth[0][QStringLiteral("login")].toString(), QStringLiteral("zoe"));
    EXPECT_EQ(auth[0][QStringLiteral("password")].toString(), Password);
    // The message record is flagged as sent on an authenticated session.
    EXPECT_TRUE(server.records(QStringLiteral("message")).value(0)[QStringLiteral("authenticated")].toBool());
}

// Each failure names its cause, carries the server's reply when there was one, and ends the
// transfer.
TEST_F(SmtpTransportTest, ServerErrorsAreReportedWithTheServersReply)
{
    // Each case pairs server options and the authentication tick with the failure kind and the
    // exact reply text the failure must carry.
    struct Case
    {
        const char *name;
        SmtpTestServer::Options options;
        bool authenticate;
        SmtpFailure::Kind kind;
        const char *reply;
    };
    const Case cases[] = {
        {"wrong password", {.acceptedLogin = QStringLiteral("zoe:other")}, true,
         SmtpFailure::Kind::LoginDenied, "535 5.7.8 Authentication credentials invalid"},
        {"recipient refused", {.rejectRecipients = true}, false, SmtpFailure::Kind::Rejected,
         "550 5.1.1 <shop@comics.example>: Recipient address rejected"},
        {"message refused", {.dataReply = QStringLiteral("554 5.6.0 Message refused")}, false,
         SmtpFailure::Kind::Rejected, "554 5.6.0 Message refused"},
    };
    // Each case gets a fresh server, transport and Watch, so nothing carries over between cases;
    // SCOPED_TRACE names the case in any failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server(c.options);
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        PrefsRecord prefs = prefsFor(server.setting());
        prefs.UseAuthenticationCheckValue = c.authenticate ? QStringLiteral("true") : QStringLiteral("false");
        CurlSmtpTransport transport(pool);
        Watch watch(transport);
        transport.send(jobFor(prefs));
        ASSERT_EVENTUALLY(watch.done());
        // The greeting came before the refusal, so "connected" precedes "failed" in every case.
        EXPECT_EQ(watch.events, (QStringList{"connected", "failed"}));
        EXPECT_EQ(failureKind(watch), c.kind);
        EXPECT_EQ(watch.failure.reply, QString::fromLatin1(c.reply));
        EXPECT_TRUE(watch.failure.message().contains(QString::fromLatin1(c.reply)));
        EXPECT_FALSE(transport.isBusy());
        // No message is recorded, even in the case refused only at DATA.
        EXPECT_TRUE(server.records(QStringLiteral("message")).isEmpty());
    }
}

TEST_F(SmtpTransportTest, RefusedConnectionAndSilentServerFail)
{
    {
        // Nothing listens on this port, so no greeting comes and "connected" is never raised.
        const quint16 port = SmtpTestServer::closedPort();
        CurlSmtpTransport transport(pool);
        Watch watch(transport);
        transport.send(jobFor(prefsFor(QStringLiteral("127.0.0.1:%1").arg(port))));
        ASSERT_EVENTUALLY(watch.done());
        EXPECT_EQ(watch.events, QStringList{"failed"});
        EXPECT_EQ(failureKind(watch), SmtpFailure::Kind::CouldNotConnect);
        // The heading names the port that could not be reached.
        EXPECT_TRUE(watch.failure.heading().contains(QString::number(port)));
    }
    {
        SmtpTestServer silent({.silent = true});
        ASSERT_TRUE(silent.isRunning()) << silent.error().toStdString();
        SmtpJob job = jobFor(prefsFor(silent.setting()));
        // The silent server accepts the connection but never greets. A one-second reply limit
        // makes the timeout arrive well within the wait.
        job.replyTimeoutSeconds = 1;
        CurlSmtpTransport transport(pool);
        Watch watch(transport);
        transport.send(job);
        ASSERT_EVENTUALLY(watch.done());
        EXPECT_EQ(watch.events, QStringList{"failed"}) << "no greeting, so no connection event";
        EXPECT_EQ(failureKind(watch), SmtpFailure::Kind::TimedOut);
    }
}

// A server that is not this machine and offers no STARTTLS never sees the password, though
// it offers AUTH in clear.
TEST_F(SmtpTransportTest, PasswordIsNeverSentInClearToAnotherMachine)
{
    SmtpTestServer server({.acceptedLogin = QStringLiteral("zoe:") + Password});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    // The server setting is left empty here; remoteJob fills in the remote name and port.
    PrefsRecord prefs = prefsFor({});
    prefs.UseAuthenticationCheckValue = QStringLiteral("true");
    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    transport.send(remoteJob(server, prefs));
    ASSERT_EVENTUALLY(watch.done());

    // Only the last event is checked, since the connection may have been reported before the
    // refusal to log in.
    EXPECT_EQ(watch.events.last(), QStringLiteral("failed"));
    EXPECT_EQ(failureKind(watch), SmtpFailure::Kind::EncryptionUnavailable);
    EXPECT_TRUE(watch.failure.heading().contains(QStringLiteral("password was not sent")));
    // The EHLO record shows the failure came after the server was reached, not from a failed
    // connection.
    EXPECT_FALSE(server.records(QStringLiteral("ehlo")).isEmpty()) << "the server was reached";
    EXPECT_TRUE(server.records(QStringLiteral("auth")).isEmpty());
    EXPECT_TRUE(server.records(QStringLiteral("message")).isEmpty());
}

TEST_F(SmtpTransportTest, StartTlsIsUsedWheneverOfferedAndCarriesThePassword)
{
    // tlsName matches the host remoteJob uses, so the certificate's name fits once its CA is
    // trusted.
    SmtpTestServer server({.acceptedLogin = QStringLiteral("zoe:") + Password, .starttls = true,
                           .tlsName = QStringLiteral("mail.example.test")});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    PrefsRecord prefs = prefsFor({});
    prefs.UseAuthenticationCheckValue = QStringLiteral("true");
    SmtpJob job = remoteJob(server, prefs);
    // Adds the test server's certificate as trusted for this job only; the untrusted-certificate
    // test leaves this out.
    job.extraCaFile = server.certificateFile();
    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    transport.send(job);
    ASSERT_EVENTUALLY(watch.done());

    EXPECT_EQ(watch.events, (QStringList{"connected", "sent"})) << watch.failure.message().toStdString();
    const QList<QJsonObject> auth = server.records(QStringLiteral("auth"));
    ASSERT_EQ(auth.size(), 1);
    // The login happened inside the STARTTLS session, and the message record is flagged the same
    // way.
    EXPECT_TRUE(auth[0][QStringLiteral("tls")].toBool());
    EXPECT_EQ(auth[0][QStringLiteral("password")].toString(), Password);
    EXPECT_TRUE(server.records(QStringLiteral("message")).value(0)[QStringLiteral("tls")].toBool());

    // Without a password, STARTTLS is still used when the server offers it.
    SmtpTestServer plain({.starttls = true});
    ASSERT_TRUE(plain.isRunning()) << plain.error().toStdString();
    SmtpJob anonymous = jobFor(prefsFor(plain.setting()));
    anonymous.extraCaFile = plain.certificateFile();
    // The same transport is reused once its first transfer has ended. A second Watch tracks this
    // send, while the first Watch stays connected.
    Watch second(transport);
    transport.send(anonymous);
    ASSERT_EVENTUALLY(second.done());
    EXPECT_EQ(second.events.last(), QStringLiteral("sent")) << second.failure.message().toStdString();
    EXPECT_TRUE(plain.records(QStringLiteral("message")).value(0)[QStringLiteral("tls")].toBool());
}

TEST_F(SmtpTransportTest, AnUntrustedCertificateStopsTheSendBeforeTheLogin)
{
    SmtpTestServer server({.acceptedLogin = QStringLiteral("zoe:") + Password, .starttls = true,
                           .tlsName = QStringLiteral("mail.example.test")});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    PrefsRecord prefs = prefsFor({});
    prefs.UseAuthenticationCheckValue = QStringLiteral("true");
    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    transport.send(remoteJob(server, prefs)); // the self-signed certificate is not trusted
    ASSERT_EVENTUALLY(watch.done());

    EXPECT_EQ(failureKind(watch), SmtpFailure::Kind::SecureConnectionFailed);
    EXPECT_TRUE(server.records(QStringLiteral("auth")).isEmpty());
    EXPECT_TRUE(server.records(QStringLiteral("message")).isEmpty());
}

TEST_F(SmtpTransportTest, OneTransferAtATimeAndCancelStopsItAtOnce)
{
    // The server takes the message but never replies to it, so the transfer stays open until
    // cancelled.
    SmtpTestServer server({.holdsTheMessage = true});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const SmtpJob job = jobFor(prefsFor(server.setting()));

    CurlSmtpTransport transport(pool);
    Watch watch(transport);
    ASSERT_TRUE(transport.send(job));
    // While a transfer runs, a second send is refused with false rather than queued.
    EXPECT_FALSE(transport.send(job)) << "busy";
    ASSERT_EVENTUALLY(watch.events.contains("connected"));
    transport.cancel();
    // cancel clears busy at once, without waiting for the worker task to end.
    EXPECT_FALSE(transport.isBusy());
    // The server never answers, and the reply limit (a minute) lies past the wait: the task ends
    // because it is told to.
    ASSERT_EVENTUALLY(pool.activeThreadCount() == 0);
    // Gives any late queued signal time to arrive, so a "sent" or "failed" after cancel would show
    // up in the next check.
    QTest::qWait(50);
    EXPECT_EQ(watch.events, QStringList{"connected"}) << "nothing more after cancel";

    // A transport destroyed mid-transfer takes its transfer with it, without waiting.
    auto doomed = std::make_unique<CurlSmtpTransport>(pool);
    Watch doomedWatch(*doomed);
    doomed->send(job);
    ASSERT_EVENTUALLY(doomedWatch.events.contains("connected"));
    // Destroying the transport mid-transfer must end its task. waitForDone returns true only if
    // the pool empties within the bound.
    doomed.reset();
    EXPECT_TRUE(pool.waitForDone(test::SystemViewBoundMs));
}

} // namespace
