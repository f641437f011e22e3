#include "core/updates/HttpFetcher.h"

#include "support/LoopbackHttpServer.h"
#include "support/Wait.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

using namespace varnolt;
using namespace varnolt::test;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

struct Outcome
{
    bool done = false;
    bool ok = false;
    QByteArray body;
    QString reason;
};

Outcome fetch(HttpFetcher &fetcher, const QUrl &url)
{
    Outcome outcome;
    QObject guard;
    QObject::connect(&fetcher, &HttpFetcher::succeeded, &guard, [&](const QByteArray &body) {
        outcome = {true, true, body, {}};
    });
    QObject::connect(&fetcher, &HttpFetcher::failed, &guard, [&](const QString &reason) {
        outcome = {true, false, {}, reason};
    });
    fetcher.get(url);
    (void)QTest::qWaitFor([&] { return outcome.done; }, VARNOLT_WAIT_TIMEOUT_MS);
    return outcome;
}

// A stall limit short enough to wait for, given only where the server never answers: a busy
// machine can delay an answer past it, never bring one from a silent server.
constexpr int ShortLimitMs = 300;

// The manager that calls beforeEach(request) as each request is made, before the fetcher arms
// its stall limit for it: a limit set there is that request's.
class WatchedNetwork : public QNetworkAccessManager
{
public:
    std::function<void(const QNetworkRequest &)> beforeEach;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (beforeEach)
            beforeEach(request);
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

class HttpFetcherTest : public ::testing::Test
{
protected:
    QUrl url(const char *path) const { return server.baseUrl().resolved(QUrl(QString::fromLatin1(path))); }

    LoopbackHttpServer server;
    WatchedNetwork network;
    HttpFetcher fetcher{network};
};

TEST_F(HttpFetcherTest, DeliversTheBodyOfA200)
{
    server.route(QStringLiteral("/a.txt"), QByteArray("hello\r\nworld"));
    QSignalSpy connected(&fetcher, &HttpFetcher::connected);
    const Outcome outcome = fetch(fetcher, url("/a.txt"));
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.body, QByteArray("hello\r\nworld"));
    EXPECT_EQ(connected.count(), 1);
    EXPECT_FALSE(fetcher.isBusy());
}

TEST_F(HttpFetcherTest, EveryOtherAnswerIsAFailureWithAReason)
{
    const struct
    {
        const char *path;
        LoopbackHttpServer::Response response;
        const char *reason;
    } cases[] = {
        {"/missing", {404, "<html>gone</html>"}, "(404 Not Found)"},
        {"/broken", {500, "oops"}, "(500 Internal Server Error)"},
        {"/hang", {200, "", Behaviour::Hang}, "did not answer in time"},
        {"/cut", {200, QByteArray(4000, 'x'), Behaviour::Truncated}, ""},
        {"/close", {200, "", Behaviour::Close}, ""},
    };
    for (const auto &c : cases) {
        server.route(QString::fromLatin1(c.path), c.response);
        // An answer, however late, is met as the answer it is: only the silent server gets a
        // short limit.
        fetcher.setTimeout(c.response.behaviour == Behaviour::Hang ? ShortLimitMs : HttpFetcher::DefaultTimeoutMs);
        const Outcome outcome = fetch(fetcher, url(c.path));
        ASSERT_TRUE(outcome.done) << c.path;
        EXPECT_FALSE(outcome.ok) << c.path;
        EXPECT_FALSE(outcome.reason.isEmpty()) << c.path;
        EXPECT_TRUE(outcome.reason.contains(QString::fromUtf8(c.reason))) << outcome.reason.toStdString();
    }
}

TEST_F(HttpFetcherTest, ARedirectIsFollowedOnlyOnTheSameHost)
{
    LoopbackHttpServer elsewhere(QStringLiteral("127.0.0.2"));
    elsewhere.route(QStringLiteral("/list.txt"), QByteArray("not the distributor's"));
    server.route(QStringLiteral("/list.txt"), QByteArray("the list"));
    server.route(QStringLiteral("/moved"), {302, "", Behaviour::Normal, "/list.txt"});
    server.route(QStringLiteral("/away"),
                 {302, "", Behaviour::Normal, elsewhere.baseUrl().resolved(QUrl(u"/list.txt"_qs)).toEncoded()});
    server.route(QStringLiteral("/file"), {302, "", Behaviour::Normal, "file:///etc/passwd"});

    const Outcome moved = fetch(fetcher, url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.reason.toStdString();
    EXPECT_EQ(moved.body, QByteArray("the list"));

    const Outcome away = fetch(fetcher, url("/away"));
    ASSERT_TRUE(away.done);
    EXPECT_FALSE(away.ok);
    EXPECT_TRUE(away.reason.contains(u"another site (127.0.0.2"_qs)) << away.reason.toStdString();
    const Outcome file = fetch(fetcher, url("/file"));
    ASSERT_TRUE(file.done);
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(elsewhere.requests(), QStringList());
}

// The same host on another port is another server (whatever runs there): its answer is
// never taken for the distributor's.
TEST_F(HttpFetcherTest, ARedirectToAnotherPortOfTheSameHostIsRefused)
{
    LoopbackHttpServer otherPort;
    otherPort.route(QStringLiteral("/list.txt"), QByteArray("another program's answer"));
    server.route(QStringLiteral("/list.txt"), QByteArray("the list"));
    server.route(QStringLiteral("/port"),
                 {302, "", Behaviour::Normal, otherPort.baseUrl().resolved(QUrl(u"/list.txt"_qs)).toEncoded()});
    // The same server named with its port written out is still the same server.
    server.route(QStringLiteral("/explicit"),
                 {302, "", Behaviour::Normal, server.baseUrl().resolved(QUrl(u"/list.txt"_qs)).toEncoded()});

    const Outcome port = fetch(fetcher, url("/port"));
    ASSERT_TRUE(port.done);
    EXPECT_FALSE(port.ok) << "followed to " << otherPort.baseUrl().toString().toStdString() << " and got "
                          << port.body.toStdString();
    EXPECT_TRUE(otherPort.requests().isEmpty()) << "asked the other port for "
                                                << otherPort.requests().join(u' ').toStdString();

    const Outcome explicitPort = fetch(fetcher, url("/explicit"));
    EXPECT_TRUE(explicitPort.ok) << explicitPort.reason.toStdString();
    EXPECT_EQ(explicitPort.body, QByteArray("the list"));
}

// A refused redirect is named by what is wrong with where it leads, the address written as
// a person would type it.
TEST_F(HttpFetcherTest, ARefusedRedirectSaysWhatItLeadsTo)
{
    const QString port = QString::number(server.baseUrl().port());
    LoopbackHttpServer otherPort;
    const QString other = QString::number(otherPort.baseUrl().port());
    // Refused before any connection: a server at ::1, where the machine has one, is never asked.
    LoopbackHttpServer v6(QStringLiteral("::1"));
    const QString v6Port = v6.isListening() ? QString::number(v6.baseUrl().port()) : u"39957"_qs;
    const struct
    {
        const char *name;
        QByteArray location;
        QString reason;
    } cases[] = {
        {"another host by its IPv6 address", "http://[::1]:" + v6Port.toLatin1() + "/list.txt",
         u"The server sent the download to another site ([::1]:%1), which was refused."_qs.arg(v6Port)},
        {"another host by name", "http://elsewhere.example/list.txt",
         u"The server sent the download to another site (elsewhere.example), which was refused."_qs},
        // Cut at 80 characters, the one at the cut whole.
        {"another host by a long name",
         "http://" + QByteArray(40, 'a') + '.' + QByteArray(38, 'b') + "\U0001F600x.de/list.txt",
         u"The server sent the download to another site ("_qs + QString(40, u'a') + u'.' + QString(38, u'b')
             + u"\U0001F600), which was refused."_qs},
        {"another port of the same host", "http://127.0.0.1:" + other.toLatin1() + "/list.txt",
         u"The server sent the download to another port of the same host (127.0.0.1:%1), which was "
         "refused."_qs
             .arg(other)},
        {"https at the same host and port", "https://127.0.0.1:" + port.toLatin1() + "/list.txt",
         u"The server sent the download to a secure address (https://127.0.0.1:%1), which is followed "
         "only from the usual port 80 to port 443, so it was refused."_qs.arg(port)},
        {"a file", "file:///etc/passwd",
         u"The server sent the download to an address that is not a web address (file:), which was refused."_qs},
        {"an address that cannot be read", "http://[::1/list.txt",
         u"The server sent the download to an address that cannot be read, which was refused."_qs},
        {"no server name", "http:///list.txt",
         u"The server sent the download to an address without a server name, which was refused."_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/moved"), {302, "", Behaviour::Normal, c.location});
        const Outcome outcome = fetch(fetcher, url("/moved"));
        ASSERT_TRUE(outcome.done);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, c.reason);
    }
    EXPECT_TRUE(v6.requests().isEmpty());
    EXPECT_TRUE(otherPort.requests().isEmpty());
}

// A server that sends the request round in circles is told as such, not as an error status.
TEST_F(HttpFetcherTest, ARedirectLoopIsNamedAsALoop)
{
    server.route(QStringLiteral("/self"), {302, "", Behaviour::Normal, "/self"});
    server.route(QStringLiteral("/ping"), {301, "", Behaviour::Normal, "/pong"});
    server.route(QStringLiteral("/pong"), {302, "", Behaviour::Normal, "/ping"});
    for (int n = 1; n <= 8; ++n)
        server.route(QStringLiteral("/chain%1").arg(n),
                     {302, "", Behaviour::Normal, QStringLiteral("/chain%1").arg(n + 1).toLatin1()});
    server.route(QStringLiteral("/chain9"), QByteArray("too far"));

    const struct
    {
        const char *path;
        const char *reason;
    } cases[] = {
        {"/self", "in a loop"},
        {"/ping", "in a loop"},
        {"/chain1", "too many times"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = fetch(fetcher, url(c.path));
        ASSERT_TRUE(outcome.done) << c.path;
        EXPECT_FALSE(outcome.ok) << c.path;
        EXPECT_TRUE(outcome.reason.contains(QString::fromLatin1(c.reason)))
            << c.path << ": " << outcome.reason.toStdString();
        EXPECT_FALSE(outcome.reason.contains(u"answered with an error"_qs)) << outcome.reason.toStdString();
    }
    // A loop is given up when it closes, not after the redirect limit.
    EXPECT_EQ(server.requestCount(QStringLiteral("/self")), 1);
    EXPECT_EQ(server.requestCount(QStringLiteral("/ping")), 1);
}

TEST_F(HttpFetcherTest, TheStallLimitHoldsAfterARedirectAndADrippingServerMeetsTheDeadline)
{
    server.route(QStringLiteral("/hang"), {200, "", Behaviour::Hang});
    server.route(QStringLiteral("/moved"), {302, "", Behaviour::Normal, "/hang"});
    // One byte every 100 ms never stalls, and takes 20 s in all.
    server.route(QStringLiteral("/drip"), {200, QByteArray(200, 'x'), Behaviour::Drip, {}, 100});

    // The redirect is met within the program's limit; the silent server it leads to meets the
    // fetcher's own short one, armed for that request alone.
    network.beforeEach = [this](const QNetworkRequest &request) {
        if (request.url().path() == u"/hang")
            fetcher.setTimeout(ShortLimitMs);
    };
    const Outcome silent = fetch(fetcher, url("/moved"));
    ASSERT_TRUE(silent.done) << "still waiting after a redirect to a silent server";
    EXPECT_FALSE(silent.ok);
    EXPECT_TRUE(silent.reason.contains(u"did not answer in time"_qs)) << silent.reason.toStdString();
    EXPECT_EQ(server.requestCount(QStringLiteral("/hang")), 1);

    // However late the drops come, no stall is met; the deadline is, long before the last drop.
    network.beforeEach = nullptr;
    fetcher.setTimeout(HttpFetcher::DefaultTimeoutMs);
    fetcher.setDeadline(1500);
    const Outcome dripping = fetch(fetcher, url("/drip"));
    ASSERT_TRUE(dripping.done) << "still waiting on a dripping server";
    EXPECT_FALSE(dripping.ok);
    EXPECT_TRUE(dripping.reason.contains(u"took too long"_qs)) << dripping.reason.toStdString();
}

TEST_F(HttpFetcherTest, RefusedConnectionIsAFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const Outcome outcome = fetch(fetcher, QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.reason.contains(QStringLiteral("could not be reached"))) << outcome.reason.toStdString();
}

TEST_F(HttpFetcherTest, BodyOverTheCapIsAFailure)
{
    fetcher.setMaxBytes(1000);
    server.route(QStringLiteral("/big"), QByteArray(5000, 'x'));
    server.route(QStringLiteral("/small"), QByteArray(1000, 'x'));
    EXPECT_FALSE(fetch(fetcher, url("/big")).ok);
    EXPECT_TRUE(fetch(fetcher, url("/small")).ok);
}

TEST_F(HttpFetcherTest, AbandonedRequestReportsNothing)
{
    server.route(QStringLiteral("/slow"), {200, "", Behaviour::Hang});
    server.route(QStringLiteral("/a"), QByteArray("a"));
    QSignalSpy succeeded(&fetcher, &HttpFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpFetcher::failed);

    fetcher.get(url("/a"));
    fetcher.abort();
    EXPECT_FALSE(fetcher.isBusy());

    auto *owned = new HttpFetcher(network);
    owned->setTimeout(100);
    owned->get(url("/slow"));
    ASSERT_EVENTUALLY(server.requestCount(QStringLiteral("/slow")) == 1);
    delete owned; // a closed window's fetcher

    QTest::qWait(300);
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(failed.count(), 0);
}

} // namespace
