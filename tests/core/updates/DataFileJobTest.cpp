/*
 * Tests DataFileJob against a loopback server that serves the distributor's page and lists. Each
 * test stores an old week's lists, some other file or nothing in a temporary home, runs a job in
 * Check or Download mode, and waits for its ending. It then compares the stored lists, the archive
 * folder and, where it matters, the requests the server received. The fixture's run() gathers the
 * four ending signals into one Ending, so each test reads which ending came and why a failure
 * happened. SetUp creates the folders and routes the distributor before each test, and tests that
 * override a route set it again themselves.
 */
#include "core/updates/DataFileJob.h"

#include "support/QtPrinters.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace varnolt;
using namespace varnolt::test;
using Behaviour = LoopbackHttpServer::Behaviour;
using Mode = DataFileJob::Mode;

namespace {

// The ending a job reported, or "" while it runs.
struct Ending
{
    QString name;
    // Only the failed signal sets this; the other endings leave it empty.
    QString reason;
};

class DataFileJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before any job runs when the home folders cannot be made.
        ASSERT_TRUE(paths.createFolders());
        serveDistributor(server);
    }

    // joined: a download joins the job while it waits for next week's list.
    Ending run(Mode mode, bool joined = false)
    {
        // The job lives only inside run(), and the lambdas capture ending by reference, so both
        // waits must finish before the function returns.
        DataFileJob job(mode, network, paths, urlsOf(server), testTimings());
        Ending ending;
        QObject::connect(&job, &DataFileJob::installed, [&] { ending.name = QStringLiteral("installed"); });
        QObject::connect(&job, &DataFileJob::current, [&] { ending.name = QStringLiteral("current"); });
        QObject::connect(&job, &DataFileJob::downloaded, [&] { ending.name = QStringLiteral("downloaded"); });
        QObject::connect(&job, &DataFileJob::failed, [&](const QString &reason) {
            ending = {QStringLiteral("failed"), reason};
        });
        // Holding the next-week list keeps the job waiting on its third request, a fixed point at
        // which the download can join while the check is still fetching.
        if (joined)
            server.route(ExpectedPath, {200, readDataFile(QStringLiteral("updates/expected_032305.txt")), Behaviour::Hold});
        job.start();
        if (joined) {
            (void)QTest::qWaitFor([&] { return server.requestCount(ExpectedPath) == 1; }, VARNOLT_WAIT_TIMEOUT_MS);
            job.becomeDownload();
            server.release();
        }
        (void)QTest::qWaitFor([&] { return !ending.name.isEmpty(); }, VARNOLT_WAIT_TIMEOUT_MS);
        return ending;
    }

    void putOldWeek()
    {
        // The stored old week is dated March 9, 2005, as the archive name in the Check test shows.
        home.write(paths.shippingFile(), oldShipping);
        home.write(paths.expectedFile(), oldExpected);
    }
    QStringList archives() const { return QDir(paths.archivedListsFolder()).entryList(QDir::Files); }
    QStringList currentFiles() const
    {
        // Hidden files are listed as well, so any leftover temporary file from an install breaks
        // the comparison with exactly two names.
        return QDir(paths.currentListsFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    TempHome home;
    // Initialised from home, so home must stay declared above paths.
    AppPaths paths = home.paths();
    UpdateNetwork network;
    LoopbackHttpServer server;
    const QByteArray oldShipping = readDataFile(QStringLiteral("updates/old-shipping.txt"));
    const QByteArray oldExpected = readDataFile(QStringLiteral("updates/old-expected.txt"));
    // These match the lists the distributor route serves (this week March 16, next week March 23),
    // one week after the old ones.
    const QByteArray newShipping =
        "Shipping This Week: March 16, 2005\r\n\r\nDark Horse Comics\r\nJAN050001\tSIN CITY HELL AND "
        "BACK HC VOL 1\t$5.95\r\nMarvel Comics\r\nJAN050100\tAMAZING SPIDER-MAN #515\t$2.25\r\n"
        "JAN050101\tX-MEN #166\t$2.25\r\n";
    const QByteArray newExpected =
        "Shipping Next Week: March 23, 2005\r\n\r\nDC Comics\r\nJAN050200\tBATMAN #640\t$2.50\r\n"
        "Marvel Comics\r\nJAN050300\tNEW AVENGERS #4\t$2.25\r\n";
};

TEST_F(DataFileJobTest, FirstDownloadInstallsBothLists)
{
    const Ending ending = run(Mode::Download);
    EXPECT_EQ(ending.name, QStringLiteral("downloaded")) << ending.reason.toStdString();
    EXPECT_EQ(home.read(paths.shippingFile()), newShipping);
    EXPECT_EQ(home.read(paths.expectedFile()), newExpected);
    // With nothing stored there is no old week to archive.
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(DataFileJobTest, ForcedDownloadReplacesBothWithoutArchiving)
{
    putOldWeek();
    EXPECT_EQ(run(Mode::Download).name, QStringLiteral("downloaded"));
    EXPECT_EQ(home.read(paths.shippingFile()), newShipping);
    EXPECT_EQ(home.read(paths.expectedFile()), newExpected);
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(DataFileJobTest, CheckWithANewWeekArchivesTheOldOneByItsOwnDate)
{
    putOldWeek();
    const Ending ending = run(Mode::Check);
    EXPECT_EQ(ending.name, QStringLiteral("installed")) << ending.reason.toStdString();
    // The archive is named by the stored list's own date, not the new one or today's.
    EXPECT_EQ(archives(), QStringList{QStringLiteral("2005-03-09.txt")});
    EXPECT_EQ(home.read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_EQ(home.read(paths.shippingFile()), newShipping);
    EXPECT_EQ(home.read(paths.expectedFile()), newExpected);
    EXPECT_EQ(currentFiles(), (QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")}));
}

TEST_F(DataFileJobTest, CheckWithTheSameWeekChangesNothing)
{
    // The date differs from the fetched one only in spacing and case, yet counts as the same week,
    // so nothing is replaced even though the stored next-week list is old.
    const QByteArray sameWeek = "Shipping This Week:  march 16, 2005 \r\nMarvel Comics\r\nA1\tX\t$1\r\n";
    home.write(paths.shippingFile(), sameWeek);
    home.write(paths.expectedFile(), oldExpected);
    EXPECT_EQ(run(Mode::Check).name, QStringLiteral("current"));
    EXPECT_EQ(home.read(paths.shippingFile()), sameWeek);
    EXPECT_EQ(home.read(paths.expectedFile()), oldExpected);
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(DataFileJobTest, CheckOfAPageWhoseLinkBreaksInsideTheDateFindsTheSameWeek)
{
    // The link text breaks across CRLF and spaces inside "March 16"; the page's week must still
    // read as March 16.
    server.route(PagePath, QByteArray("<html><body><p>This week: <a href=\"shipping/shipping_031605.txt\">March\r\n"
                                      "   16, 2005</a></p><p>Next week: <a href=\"shipping/expected_032305.txt\">"
                                      "March 23, 2005</a></p></body></html>"));
    putOldWeek();
    home.write(paths.shippingFile(), newShipping);
    EXPECT_EQ(run(Mode::Check).name, QStringLiteral("current"));
    EXPECT_EQ(home.read(paths.shippingFile()), newShipping);
    // Only the this-week list is compared, so the stale next-week list is kept when the week
    // matches.
    EXPECT_EQ(home.read(paths.expectedFile()), oldExpected);
    EXPECT_TRUE(archives().isEmpty());
}

// With no week to compare with (no "shipping.txt", or one that is damaged or foreign), the
// check installs the lists it fetched as the download would, without fetching them again.
TEST_F(DataFileJobTest, CheckWithoutAWeekToCompareInstallsTheListsInHand)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> shipping;
    } cases[] = {
        {"no this-week list", std::nullopt},
        {"binary data", QByteArray("\0\x01\x02 Shipping This Week: March 16, 2005\n", 39)},
        {"a foreign file", QByteArray("Hello: March 16, 2005\nDC Comics\n")},
    };
    for (const auto &c : cases) {
        // Each case installs newShipping, so the file is removed first or the next case would
        // compare against it.
        QFile::remove(paths.shippingFile());
        if (c.shipping)
            home.write(paths.shippingFile(), *c.shipping);
        home.write(paths.expectedFile(), oldExpected);
        const int pages = server.requestCount(PagePath);
        const Ending ending = run(Mode::Check);
        EXPECT_EQ(ending.name, QStringLiteral("downloaded")) << c.name << ": " << ending.reason.toStdString();
        EXPECT_EQ(home.read(paths.shippingFile()), newShipping) << c.name;
        EXPECT_EQ(home.read(paths.expectedFile()), newExpected) << c.name;
        EXPECT_TRUE(archives().isEmpty()) << c.name;
        // Exactly one page request per run, counted from the value taken before the run.
        EXPECT_EQ(server.requestCount(PagePath), pages + 1) << c.name;
    }
}

// A download that joins a running check: the lists the check fetches are installed without a
// comparison, whatever week is stored (a forced update replaces both, archiving nothing).
TEST_F(DataFileJobTest, ACheckJoinedByADownloadInstallsWithoutComparing)
{
    // One stored week is older and one is the same, yet both must end in downloaded.
    for (const QByteArray &stored : {oldShipping, newShipping}) {
        home.write(paths.shippingFile(), stored);
        home.write(paths.expectedFile(), oldExpected);
        // Clearing makes requests() hold only this run's, in order: one page, then each list once.
        server.clearRequests();
        const Ending ending = run(Mode::Check, true);
        EXPECT_EQ(ending.name, QStringLiteral("downloaded")) << ending.reason.toStdString();
        EXPECT_EQ(home.read(paths.shippingFile()), newShipping);
        EXPECT_EQ(home.read(paths.expectedFile()), newExpected);
        EXPECT_TRUE(archives().isEmpty());
        EXPECT_EQ(server.requests(), (QStringList{PagePath, ShippingPath, ExpectedPath}));
    }
}

TEST_F(DataFileJobTest, EveryFailureLeavesEveryDataFileAsItWas)
{
    // A real list body, so the truncated case cuts a genuine answer.
    const QByteArray expectedList = readDataFile(QStringLiteral("updates/expected_032305.txt"));
    const struct
    {
        const char *name;
        QString path;
        LoopbackHttpServer::Response response;
    } cases[] = {
        {"page_404", PagePath, {404, "Not Found"}},
        {"page_without_links", PagePath, {200, "<html>Later</html>"}},
        {"page_hangs", PagePath, {200, "", Behaviour::Hang}},
        {"shipping_500", ShippingPath, {500, "Oops"}},
        {"shipping_garbage", ShippingPath, {200, "\x01\x02garbage without a week"}},
        {"expected_truncated", ExpectedPath, {200, expectedList, Behaviour::Truncated}},
        {"expected_closed", ExpectedPath, {200, "", Behaviour::Close}},
        {"expected_hangs", ExpectedPath, {200, "", Behaviour::Hang}},
    };
    for (Mode mode : {Mode::Check, Mode::Download}) {
        for (const auto &c : cases) {
            putOldWeek();
            // Routes are set again on every pass, because the previous case's override would
            // otherwise remain.
            serveDistributor(server);
            server.route(c.path, c.response);
            // Only the server that never answers meets the short limit.
            network.shortLimitFor(c.response.behaviour == Behaviour::Hang ? QStringList{c.path} : QStringList());
            const Ending ending = run(mode);
            EXPECT_EQ(ending.name, QStringLiteral("failed")) << c.name;
            EXPECT_FALSE(ending.reason.isEmpty()) << c.name;
            EXPECT_EQ(home.read(paths.shippingFile()), oldShipping) << c.name;
            EXPECT_EQ(home.read(paths.expectedFile()), oldExpected) << c.name;
            // Listing hidden files too shows that no partial download was left beside the lists.
            EXPECT_EQ(currentFiles(), (QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")}))
                << c.name;
            EXPECT_TRUE(archives().isEmpty()) << c.name;
        }
    }
}

TEST_F(DataFileJobTest, FileFailureIsReportedAndChangesNothing)
{
    putOldWeek();
    QDir(paths.archivedListsFolder()).removeRecursively();
    // A plain file where the archive folder should be makes archiving the old week fail in a Check
    // that finds a new week.
    home.write(paths.archivedListsFolder(), "a file where the folder belongs");
    const Ending ending = run(Mode::Check);
    EXPECT_EQ(ending.name, QStringLiteral("failed"));
    EXPECT_TRUE(ending.reason.contains(QStringLiteral("archived"))) << ending.reason.toStdString();
    EXPECT_EQ(home.read(paths.shippingFile()), oldShipping);
    EXPECT_EQ(home.read(paths.expectedFile()), oldExpected);
}

} // namespace
