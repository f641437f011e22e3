/*
 * Runs WeeklyListFetch against a local HTTP server that serves the distributor's fixture files. A
 * fetch asks for the list page, then this week's list, then next week's list, one after another.
 * It ends with one completed or one failed signal, and its status text starts as Connecting....
 * The tests check the request order, the parsed results, reuse of one kept-alive connection, that
 * each bad answer stops the chain at its step with a reason, and that deleting a running fetch
 * closes its request silently.
 */
#include "core/updates/WeeklyListFetch.h"

#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;
using Behaviour = LoopbackHttpServer::Behaviour;
using Mode = WeeklyListFetch::Mode;

namespace {

// Every test starts with the server routed to the fixture files. network is shared by each fetch
// in a test and, in the bad-answer loop, carries per-path time limits.
class WeeklyListFetchTest : public ::testing::Test
{
protected:
    void SetUp() override { serveDistributor(server); }

    LoopbackHttpServer server;
    UpdateNetwork network;
};

TEST_F(WeeklyListFetchTest, CheckFetchesPageAndBothListsInTurn)
{
    WeeklyListFetch fetch(Mode::Check, network, urlsOf(server), testTimings());
    QSignalSpy status(&fetch, &WeeklyListFetch::statusTextChanged);
    QSignalSpy completed(&fetch, &WeeklyListFetch::completed);
    QSignalSpy failed(&fetch, &WeeklyListFetch::failed);
    EXPECT_EQ(fetch.statusText(), QStringLiteral("Connecting..."));
    fetch.start();
    // The signals arrive asynchronously, so nothing is checked until completed has fired once.
    ASSERT_EVENTUALLY(completed.count() == 1);

    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(server.requests(), (QStringList{PagePath, ShippingPath, ExpectedPath}));
    EXPECT_EQ(fetch.ShippingDate(), QStringLiteral("March 16, 2005"));
    EXPECT_EQ(fetch.Count(), 2);
    EXPECT_TRUE(fetch.ShippingData().startsWith("Shipping This Week: March 16, 2005\r\n\r\nDark Horse"));
    EXPECT_TRUE(fetch.ExpectedData().startsWith("Shipping Next Week: March 23, 2005\r\n"));
    // Check mode may change its status more than once, so only the last text is pinned.
    ASSERT_GE(status.count(), 1);
    EXPECT_EQ(status.last().first().toString(), QStringLiteral("Getting data information..."));
}

// The page and both lists come from one server that keeps its connections open: through the
// program's one network manager the three requests travel over one connection instead of
// opening a new one each.
TEST_F(WeeklyListFetchTest, ThePageAndBothListsTravelOverOneKeptConnection)
{
    server.setKeepAlive(true);
    WeeklyListFetch fetch(Mode::Check, network, urlsOf(server), testTimings());
    QSignalSpy completed(&fetch, &WeeklyListFetch::completed);
    fetch.start();
    ASSERT_EVENTUALLY(completed.count() == 1);
    EXPECT_EQ(server.requests(), (QStringList{PagePath, ShippingPath, ExpectedPath}));
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(WeeklyListFetchTest, DownloadSaysSoOnceConnected)
{
    WeeklyListFetch fetch(Mode::Download, network, urlsOf(server), testTimings());
    QSignalSpy status(&fetch, &WeeklyListFetch::statusTextChanged);
    QSignalSpy completed(&fetch, &WeeklyListFetch::completed);
    fetch.start();
    ASSERT_EVENTUALLY(completed.count() == 1);
    // In Download mode the status changes exactly once, to the text shown after connecting.
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.first().first().toString(), QStringLiteral("Getting data information..."));
}

TEST_F(WeeklyListFetchTest, EveryBadAnswerStopsTheChainWithAReason)
{
    const QByteArray page = readDataFile(QStringLiteral("updates/page.html"));
    const struct
    {
        const char *name;
        QString path;
        LoopbackHttpServer::Response response;
        int requests; // how far the chain got
    } cases[] = {
        {"page_404", PagePath, {404, "Not Found"}, 1},
        {"page_500", PagePath, {500, page}, 1},
        {"page_hangs", PagePath, {200, "", Behaviour::Hang}, 1},
        {"page_garbage", PagePath, {200, QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16)}, 1},
        {"page_without_links", PagePath, {200, "<html><body>Come back later</body></html>"}, 1},
        {"page_truncated", PagePath, {200, page, Behaviour::Truncated}, 1},
        {"shipping_404", ShippingPath, {404, "Not Found"}, 2},
        {"shipping_not_a_list", ShippingPath, {200, "<html>Oops</html>"}, 2},
        {"expected_hangs", ExpectedPath, {200, "", Behaviour::Hang}, 3},
        {"expected_truncated", ExpectedPath,
         {200, readDataFile(QStringLiteral("updates/expected_032305.txt")), Behaviour::Truncated}, 3},
    };
    // The server is routed back to the fixture files each round, so only this row's path answers
    // badly. before keeps requests from earlier rounds out of the count.
    for (const auto &c : cases) {
        serveDistributor(server);
        server.route(c.path, c.response);
        // Only the server that never answers meets the short limit.
        network.shortLimitFor(c.response.behaviour == Behaviour::Hang ? QStringList{c.path} : QStringList());
        const int before = int(server.requests().size());
        WeeklyListFetch fetch(Mode::Check, network, urlsOf(server), testTimings());
        QSignalSpy completed(&fetch, &WeeklyListFetch::completed);
        QSignalSpy failed(&fetch, &WeeklyListFetch::failed);
        fetch.start();
        EXPECT_EVENTUALLY(failed.count() == 1) << c.name;
        // The extra 50 ms would catch a second failed signal or a late completed one.
        QTest::qWait(50);
        EXPECT_EQ(failed.count(), 1) << c.name;
        EXPECT_EQ(completed.count(), 0) << c.name;
        // The number of new requests shows where the chain stopped: one for a bad page, two for a
        // bad shipping list, three for a bad next-week list.
        EXPECT_EQ(server.requests().size() - before, c.requests) << c.name;
        if (!failed.isEmpty()) {
            EXPECT_FALSE(failed.first().first().toString().isEmpty()) << c.name;
        }
    }
}

TEST_F(WeeklyListFetchTest, DeletingTheJobAbandonsIt)
{
    // The shipping list never answers, so the fetch is deleted while its second request is still
    // open.
    server.route(ShippingPath, {200, "", Behaviour::Hang});
    auto *fetch = new WeeklyListFetch(Mode::Download, network, urlsOf(server), testTimings());
    bool reported = false;
    QObject::connect(fetch, &WeeklyListFetch::completed, [&] { reported = true; });
    QObject::connect(fetch, &WeeklyListFetch::failed, [&] { reported = true; });
    fetch->start();
    // Deleting before the server has seen the shipping request would prove nothing, so the test
    // waits for it first.
    ASSERT_EVENTUALLY(server.requestCount(ShippingPath) == 1);
    delete fetch;
    // Its connection closed: nothing of the request can come back.
    ASSERT_EVENTUALLY(server.abandoned() == QStringList{ShippingPath});
    // Neither lambda ran, so no signal came from the deleted fetch.
    EXPECT_FALSE(reported);
}

} // namespace
