#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/UpdatesCommands.h"

#include "support/QtPrinters.h"
#include "support/LoopbackHttpServer.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/ProgramFixture.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The whole program over a temporary home, its servers on 127.0.0.1.
class ProgramUpdatesTest : public ProgramFixture
{
protected:
    ProgramUpdatesTest()
    {
        serveDistributor(server);
        server.route(VersionPath, QByteArray("1.5"));
        UpdatesContext &context = program->updates().context();
        context.urls = urlsOf(server);
        context.timings = fastTimings();
        context.quit = [this] { ++quits; };
        home.write(session.paths.favoritesFile(), "spider\n");
    }

    // The title and tick of each Marvel row.
    QStringList marvelRows() const
    {
        QStringList rows;
        const ReleaseListModel &marvel = session.main.listBox(4);
        for (int i = 0; i < marvel.rowCount(); ++i)
            rows << (marvel.row(i).ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + marvel.row(i).title;
        return rows;
    }

    QStringList tickedTitles() const
    {
        QStringList titles;
        for (int n = 1; n <= 8; ++n)
            for (const ReleaseRow &row : session.main.listBox(n).rows())
                if (row.ticked)
                    titles << row.title;
        return titles;
    }
    int rowTotal() const
    {
        int total = 0;
        for (int n = 1; n <= 8; ++n)
            total += session.main.listBox(n).rowCount();
        return total;
    }
    void clickButton(const char *name)
    {
        QPushButton *button = window().findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    LoopbackHttpServer server;
    int quits = 0;
};

TEST_F(ProgramUpdatesTest, FirstStartGetsTheListsWithOneClick)
{
    program->start();
    ASSERT_EVENTUALLY(program->updates().openNoDataFilesAlert() != nullptr);
    NoDataFilesAlert *alert = program->updates().openNoDataFilesAlert();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_GE(sounds.beeps, 1);

    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(marvelRows(), (QStringList{QStringLiteral("[x] Amazing Spider-Man #515"), QStringLiteral("[ ] X-Men #166")}));
    EXPECT_TRUE(QFile::exists(session.paths.expectedFile()));
    EXPECT_EVENTUALLY(program->updates().openDataDownloadWindow() == nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(ProgramUpdatesTest, LaunchCheckReplacesAnOlderWeekAndShowsTheNewOne)
{
    const QByteArray oldShipping = readDataFile(QStringLiteral("updates/old-shipping.txt"));
    home.write(session.paths.shippingFile(), oldShipping);
    home.write(session.paths.expectedFile(), readDataFile(QStringLiteral("updates/old-expected.txt")));
    program->start();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_FALSE(session.main.nwPressed);
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(marvelRows().first(), QStringLiteral("[x] Amazing Spider-Man #515"));
    EXPECT_EQ(home.read(session.paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_EQ(program->updates().openNoDataFilesAlert(), nullptr);
    EXPECT_EQ(program->updates().openNoUpdateWindow(), nullptr);
}

TEST_F(ProgramUpdatesTest, NextWeekAfterAnUpdateIsLoadedInFull)
{
    home.write(session.paths.shippingFile(), readDataFile(QStringLiteral("updates/old-shipping.txt")));
    home.write(session.paths.expectedFile(), readDataFile(QStringLiteral("updates/old-expected.txt")));
    home.write(session.paths.favoritesFile(), "spider\nbatman\navengers\n");
    // The launch check finds no page and gives up quietly.
    server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Close});
    program->start();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 9, 2005"));
    ASSERT_EVENTUALLY(program->updates().openDataFileUpdate() == nullptr);
    clickButton("NextWeek"); // next week seen once, and left again
    ASSERT_EQ(session.main.weekText(), QStringLiteral("Shipping Next Week: March 16, 2005"));
    clickButton("ThisWeekButton");

    serveDistributor(server);
    item("AppleCheckforDataFileUpdates")->trigger();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    clickButton("NextWeek");
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping Next Week: March 23, 2005"));
    EXPECT_EQ(tickedTitles(), (QStringList{QStringLiteral("Batman #640"), QStringLiteral("New Avengers #4")}));
    EXPECT_EQ(session.selection.totalSelected(), QStringLiteral("2 out of 2 titles selected totalling $4.75."));
}

TEST_F(ProgramUpdatesTest, LaunchDownloadClosesTheFirstStartAlert)
{
    program->start(); // no list files; the launch check is on by default
    ASSERT_EVENTUALLY(program->updates().openNoDataFilesAlert() != nullptr);
    QPointer<NoDataFilesAlert> alert = program->updates().openNoDataFilesAlert();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_EVENTUALLY(alert.isNull());
    EXPECT_EQ(program->updates().openNoDataFilesAlert(), nullptr);
    EXPECT_EQ(program->updates().openDataDownloadWindow(), nullptr);
    // The check installs what it fetched: nothing is fetched twice.
    for (const QString &path : {PagePath, ShippingPath, ExpectedPath})
        EXPECT_EQ(server.requestCount(path), 1) << path.toStdString();
    EXPECT_EQ(quits, 0);
}

// At a first start the alert stays while the launch check fetches; its OK joins that check
// (which shows itself) instead of starting a second download beside it.
TEST_F(ProgramUpdatesTest, FirstStartOkWhileTheLaunchCheckRunsFetchesEachFileOnce)
{
    server.route(ShippingPath, {200, readDataFile(QStringLiteral("updates/shipping_031605.txt")),
                                LoopbackHttpServer::Behaviour::Hold});
    program->start();
    ASSERT_EVENTUALLY(program->updates().openNoDataFilesAlert() != nullptr);
    ASSERT_EVENTUALLY(server.requestCount(ShippingPath) == 1);
    NoDataFilesAlert *alert = program->updates().openNoDataFilesAlert();
    ASSERT_NE(alert, nullptr) << "the alert closed before the lists were installed";
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    UpdateProgressDialog *progress = program->updates().openDataFileUpdate();
    if (!progress)
        progress = program->updates().openDataDownloadWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());

    server.release();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    ASSERT_EVENTUALLY(!program->updates().openDataFileUpdate() && !program->updates().openDataDownloadWindow());
    EXPECT_EQ(server.requestCount(PagePath), 1);
    EXPECT_EQ(server.requestCount(ShippingPath), 1);
    EXPECT_EQ(server.requestCount(ExpectedPath), 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(ProgramUpdatesTest, DamagedWeeklyListIsReportedNotShownAndKept)
{
    const QByteArray damaged("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
    home.write(session.paths.shippingFile(), damaged);
    server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Close});
    program->start();
    ASSERT_EVENTUALLY(program->updates().openNoDataFilesAlert() != nullptr);
    NoDataFilesAlert *alert = program->updates().openNoDataFilesAlert();
    EXPECT_TRUE(alert->isVisible());
    const QString heading = alert->findChild<QLabel *>(QStringLiteral("StaticText1"))->text();
    const QString message = alert->findChild<QLabel *>(QStringLiteral("StaticText2"))->text();
    EXPECT_EQ(heading, NoDataFilesAlert::ProblemHeading);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file \u201Cshipping.txt\u201D is not a weekly release list: it holds binary data")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Do you want me to retrieve the necessary files?")));
    EXPECT_EQ(session.main.weekText(), QStringLiteral("No data files installed"));
    EXPECT_EQ(rowTotal(), 0);
    EXPECT_FALSE(session.main.twLoaded);
    EXPECT_EQ(home.read(session.paths.shippingFile()), damaged);

    // OK fetches the lists as for a missing file.
    ASSERT_EVENTUALLY(program->updates().openDataFileUpdate() == nullptr);
    serveDistributor(server);
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_EQ(quits, 0);
}

// New lists that were installed but cannot be shown: the user is told why, and the window
// keeps what it showed. Something takes this week's file between its install and its load.
struct UnreadableNewList
{
    const char *name;
    bool olderWeekInstalled; // the launch check replaces it; else the launch download fetches both
    decltype(UpdatesContext::LoadCurrentData) UpdatesContext::*loader;
    QString weekShownAfter;
};

class NewListUnreadable : public ProgramUpdatesTest,
                          public ::testing::WithParamInterface<UnreadableNewList>
{
};

TEST_P(NewListUnreadable, TheUserIsToldWhyTheNewWeekIsNotShown)
{
    const UnreadableNewList &c = GetParam();
    if (c.olderWeekInstalled) {
        home.write(session.paths.shippingFile(), readDataFile(QStringLiteral("updates/old-shipping.txt")));
        home.write(session.paths.expectedFile(), readDataFile(QStringLiteral("updates/old-expected.txt")));
    }
    int loadsRun = 0;
    auto &load = program->updates().context().*c.loader;
    load = [this, &loadsRun, real = load](auto *...error) {
        ++loadsRun;
        QFile::remove(session.paths.shippingFile());
        QDir().mkdir(session.paths.shippingFile()); // a folder where the list was
        return real(error...);
    };
    program->start();
    ASSERT_EVENTUALLY(loadsRun == 1);
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(prompter.alerts.first().heading, QStringLiteral("This week's list could not be shown."));
    const QString message = prompter.alerts.first().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The new comic release data files were installed.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\u201Cshipping.txt\u201D is not a regular file")))
        << message.toStdString();
    EXPECT_EQ(session.main.weekText(), c.weekShownAfter);
    EXPECT_EQ(program->updates().openNoDataFilesAlert(), nullptr);
    EXPECT_EQ(program->updates().openDataDownloadWindow(), nullptr);
    EXPECT_EQ(program->updates().openDataFileUpdate(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , NewListUnreadable,
    ::testing::Values(
        UnreadableNewList{"TheFirstDownload", false, &UpdatesContext::LoadCurrentData,
                          QStringLiteral("No data files installed")},
        UnreadableNewList{"TheWeeklyUpdate", true, &UpdatesContext::showNewWeek,
                          QStringLiteral("Shipping This Week: March 9, 2005")}),
    [](const ::testing::TestParamInfo<UnreadableNewList> &info) { return std::string(info.param.name); });

TEST_F(ProgramUpdatesTest, MenuItemsReachTheirWindows)
{
    server.route(ShippingPath, {200, "", LoopbackHttpServer::Behaviour::Hang});
    item("AppleCheckforDataFileUpdates")->trigger();
    ASSERT_NE(program->updates().openDataFileUpdate(), nullptr);
    item("AppleCheckforUpdates")->trigger();
    ASSERT_NE(program->updates().openUpdateCheckWindow(), nullptr);
    item("AppleCheckDataFileStatus")->trigger();
    ASSERT_NE(program->updates().openStatusCheck(), nullptr);
    // A forced update would join the running check: the check is cancelled first.
    program->updates().openDataFileUpdate()->close();
    held = Qt::AltModifier; // the item shows only in a Tools menu opened with Alt held
    openAndClose("UntitledMenu3");
    item("ToolsForceUpdateDataFiles")->trigger();
    ASSERT_NE(program->updates().openDataDownloadWindow(), nullptr);
    EXPECT_EQ(sounds.beeps, 0);
}

} // namespace
