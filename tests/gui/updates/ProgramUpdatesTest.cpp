#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/UpdatesCommands.h"

#include "support/LoopbackHttpServer.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/ProgramFixture.h"

#include <QDir>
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

TEST_F(ProgramUpdatesTest, MenuItemsReachTheirWindows)
{
    server.route(ShippingPath, {200, "", LoopbackHttpServer::Behaviour::Hang});
    item("AppleCheckforDataFileUpdates")->trigger();
    ASSERT_NE(program->updates().openDataFileUpdate(), nullptr);
    item("AppleCheckforUpdates")->trigger();
    ASSERT_NE(program->updates().openUpdateCheckWindow(), nullptr);
    item("AppleCheckDataFileStatus")->trigger();
    ASSERT_NE(program->updates().openStatusCheck(), nullptr);
    held = Qt::AltModifier; // the item shows only in a Tools menu opened with Alt held
    openAndClose("UntitledMenu3");
    item("ToolsForceUpdateDataFiles")->trigger();
    ASSERT_NE(program->updates().openDataDownloadWindow(), nullptr);
    EXPECT_EQ(sounds.beeps, 0);
}

} // namespace
