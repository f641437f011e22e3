/*
 * Runs the whole program from ProgramFixture against a loopback server that serves the
 * distributor's files, and checks the data-file updates end to end: the first-start alert, the
 * launch check, the menu items, and what the main window shows afterwards. The fixture points the
 * updates context at that server, with test timings and a quit hook that only counts. It also
 * seeds a favourites file so that matching rows come up ticked. A parameterised suite wraps one
 * loader in the context to spoil this week's file between install and load. A separate test runs
 * in a child process over a tiny tmpfs filled to capacity, with AlertWatch sampling which alert
 * sheets are visible.
 */
#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/StatusCheck.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/AlertSheet.h"
#include "gui/widgets/AlertText.h"

#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/QtPrinters.h"
#include "support/LoopbackHttpServer.h"
#include "support/TinyTmpfs.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ProgramFixture.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The whole program over a temporary home, its servers on 127.0.0.1.
class ProgramUpdatesTest : public ProgramFixture
{
protected:
    // The routes and the context are set up here, before any test starts the program or triggers a
    // menu item, so every job reaches the loopback server with the test timings.
    ProgramUpdatesTest()
    {
        serveDistributor(server);
        server.route(VersionPath, QByteArray("1.5"));
        UpdatesContext &context = program->updates().context();
        context.urls = urlsOf(server);
        context.timings = testTimings();
        context.quit = [this] { ++quits; };
        // With spider as the only favourite, the Spider-Man row comes up ticked and the X-Men row
        // does not, as the first-start test checks.
        home.write(session.paths.favoritesFile(), "spider\n");
    }

    // The title and tick of each Marvel row.
    QStringList marvelRows() const
    {
        // List box 4 is read as the Marvel one. Each row comes out as its tick mark followed by
        // its title, in the model's row order.
        QStringList rows;
        const ReleaseListModel &marvel = session.main.listBox(4);
        for (int i = 0; i < marvel.rowCount(); ++i)
            rows << (marvel.row(i).ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + marvel.row(i).title;
        return rows;
    }

    QStringList tickedTitles() const
    {
        // Walks list boxes 1 through 8 in order and collects the titles of ticked rows.
        QStringList titles;
        for (int n = 1; n <= 8; ++n)
            for (const ReleaseRow &row : session.main.listBox(n).rows())
                if (row.ticked)
                    titles << row.title;
        return titles;
    }
    int rowTotal() const
    {
        // Sums the rows of list boxes 1 through 8; zero means nothing is shown in any of them.
        int total = 0;
        for (int n = 1; n <= 8; ++n)
            total += session.main.listBox(n).rowCount();
        return total;
    }
    void clickButton(const char *name)
    {
        // Finds the button by object name anywhere under the main window. A failed ASSERT_NE
        // returns only from this helper, so the calling test goes on.
        QPushButton *button = window().findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Each test gets its own server, routed by the constructor.
    LoopbackHttpServer server;
    // Counted by the quit hook instead of ending the process.
    int quits = 0;
};

TEST_F(ProgramUpdatesTest, FirstStartGetsTheListsWithOneClick)
{
    // With no list files installed, start raises the first-start alert.
    program->start();
    ASSERT_EVENTUALLY(openWindow<NoDataFilesAlert>() != nullptr);
    NoDataFilesAlert *alert = openWindow<NoDataFilesAlert>();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_GE(sounds.beeps, 1);

    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    // A single click on OK is enough for this week to be loaded and shown, with the this-week
    // button pressed.
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(marvelRows(), (QStringList{QStringLiteral("[x] Amazing Spider-Man #515"), QStringLiteral("[ ] X-Men #166")}));
    EXPECT_TRUE(QFile::exists(session.paths.expectedFile()));
    EXPECT_EVENTUALLY(openWindow<DataDownloadWindow>() == nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(ProgramUpdatesTest, LaunchCheckReplacesAnOlderWeekAndShowsTheNewOne)
{
    const QByteArray oldShipping = readDataFile(QStringLiteral("updates/old-shipping.txt"));
    // An older week is installed, so the launch check archives this week's list and shows the new
    // week without any alert.
    home.write(session.paths.shippingFile(), oldShipping);
    home.write(session.paths.expectedFile(), readDataFile(QStringLiteral("updates/old-expected.txt")));
    program->start();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_FALSE(session.main.nwPressed);
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_EQ(marvelRows().first(), QStringLiteral("[x] Amazing Spider-Man #515"));
    EXPECT_EQ(home.read(session.paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_EQ(openWindow<NoDataFilesAlert>(), nullptr);
    EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);
}

TEST_F(ProgramUpdatesTest, NextWeekAfterAnUpdateIsLoadedInFull)
{
    home.write(session.paths.shippingFile(), readDataFile(QStringLiteral("updates/old-shipping.txt")));
    home.write(session.paths.expectedFile(), readDataFile(QStringLiteral("updates/old-expected.txt")));
    // The extra favourites match the two titles that must come up ticked in next week's view at
    // the end.
    home.write(session.paths.favoritesFile(), "spider\nbatman\navengers\n");
    // The launch check finds no page and gives up quietly.
    server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Close});
    program->start();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 9, 2005"));
    ASSERT_EVENTUALLY(openWindow<DataFileUpdate>() == nullptr);
    clickButton("NextWeek"); // next week seen once, and left again
    ASSERT_EQ(session.main.weekText(), QStringLiteral("Shipping Next Week: March 16, 2005"));
    clickButton("ThisWeekButton");

    // Restores the distributor routes over the closing page route before the menu check runs.
    serveDistributor(server);
    // The menu check installs the new week. Next week's view must then come from the newly
    // installed expected list, not the one seen earlier.
    item("AppleCheckforDataFileUpdates")->trigger();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    clickButton("NextWeek");
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping Next Week: March 23, 2005"));
    EXPECT_EQ(tickedTitles(), (QStringList{QStringLiteral("Batman #640"), QStringLiteral("New Avengers #4")}));
    // The selection total covers exactly the two ticked titles.
    EXPECT_EQ(session.selection.totalSelected(), QStringLiteral("2 out of 2 titles selected totalling $4.75."));
}

TEST_F(ProgramUpdatesTest, LaunchDownloadClosesTheFirstStartAlert)
{
    program->start(); // no list files; the launch check is on by default
    ASSERT_EVENTUALLY(openWindow<NoDataFilesAlert>() != nullptr);
    QPointer<NoDataFilesAlert> alert = openWindow<NoDataFilesAlert>();
    // The launch check installs the lists while the alert is still open, and the alert then closes
    // by itself.
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    EXPECT_EVENTUALLY(alert.isNull());
    EXPECT_EQ(openWindow<NoDataFilesAlert>(), nullptr);
    EXPECT_EQ(openWindow<DataDownloadWindow>(), nullptr);
    // The check installs what it fetched: nothing is fetched twice.
    for (const QString &path : {PagePath, ShippingPath, ExpectedPath})
        EXPECT_EQ(server.requestCount(path), 1) << path.toStdString();
    EXPECT_EQ(quits, 0);
}

// At a first start the alert stays while the launch check fetches; its OK joins that check
// (which shows itself) instead of starting a second download beside it.
TEST_F(ProgramUpdatesTest, FirstStartOkWhileTheLaunchCheckRunsFetchesEachFileOnce)
{
    // Hold sends this week's list only on release(), so OK is pressed while the launch check is
    // still fetching.
    server.route(ShippingPath, {200, readDataFile(QStringLiteral("updates/shipping_031605.txt")),
                                LoopbackHttpServer::Behaviour::Hold});
    program->start();
    ASSERT_EVENTUALLY(openWindow<NoDataFilesAlert>() != nullptr);
    ASSERT_EVENTUALLY(server.requestCount(ShippingPath) == 1);
    NoDataFilesAlert *alert = openWindow<NoDataFilesAlert>();
    ASSERT_NE(alert, nullptr) << "the alert closed before the lists were installed";
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    // Either window may show the joined job, so whichever one is found is taken.
    UpdateProgressDialog *progress = openWindow<DataFileUpdate>();
    if (!progress)
        progress = openWindow<DataDownloadWindow>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());

    // Releasing lets the single job finish; each path must then have been requested once.
    server.release();
    ASSERT_EVENTUALLY(session.main.weekText() == QStringLiteral("Shipping This Week: March 16, 2005"));
    ASSERT_EVENTUALLY(!openWindow<DataFileUpdate>() && !openWindow<DataDownloadWindow>());
    EXPECT_EQ(server.requestCount(PagePath), 1);
    EXPECT_EQ(server.requestCount(ShippingPath), 1);
    EXPECT_EQ(server.requestCount(ExpectedPath), 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(ProgramUpdatesTest, DamagedWeeklyListIsReportedNotShownAndKept)
{
    // Twenty bytes of binary content. The explicit length keeps the embedded zero bytes.
    const QByteArray damaged("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
    home.write(session.paths.shippingFile(), damaged);
    // The page route closes the connection, so the launch check gives up and leaves the damaged
    // file alone.
    server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Close});
    program->start();
    ASSERT_EVENTUALLY(openWindow<NoDataFilesAlert>() != nullptr);
    NoDataFilesAlert *alert = openWindow<NoDataFilesAlert>();
    EXPECT_TRUE(alert->isVisible());
    const QString heading = alert->findChild<AlertText *>(QStringLiteral("StaticText1"))->text();
    const QString message = alert->findChild<AlertText *>(QStringLiteral("StaticText2"))->text();
    // A damaged list switches the alert to its problem heading and puts the reason before the
    // usual question.
    EXPECT_EQ(heading, NoDataFilesAlert::ProblemHeading);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file \u201Cshipping.txt\u201D is not a weekly release list: it holds binary data")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Do you want me to retrieve the necessary files?")));
    EXPECT_EQ(session.main.weekText(), QStringLiteral("No data files installed"));
    EXPECT_EQ(rowTotal(), 0);
    EXPECT_FALSE(session.main.twLoaded);
    // The damaged file stays byte for byte, and nothing from it is shown.
    EXPECT_EQ(home.read(session.paths.shippingFile()), damaged);

    // OK fetches the lists as for a missing file.
    ASSERT_EVENTUALLY(openWindow<DataFileUpdate>() == nullptr);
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
    // The context member to wrap: LoadCurrentData for the first download, and showNewWeek for the
    // weekly update.
    decltype(UpdatesContext::LoadCurrentData) UpdatesContext::*loader;
    // The week text that the main window must still show after the failed load.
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
    // A reference to the member inside the live context, so the assignment below replaces the
    // program's own loader.
    auto &load = program->updates().context().*c.loader;
    // The init-capture copies the original loader into real before it is replaced. The wrapper
    // removes this week's file and makes a folder in its place, then calls the original with
    // whatever error pointers it was given.
    load = [this, &loadsRun, real = load](auto *...error) {
        ++loadsRun;
        QFile::remove(session.paths.shippingFile());
        QDir().mkdir(session.paths.shippingFile()); // a folder where the list was
        return real(error...);
    };
    program->start();
    ASSERT_EVENTUALLY(loadsRun == 1);
    // Exactly one message reaches the prompter, and it is the alert checked below; the join prints
    // every message if there are more.
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(prompter.alerts.first().heading, QStringLiteral("This week's list could not be shown."));
    const QString message = prompter.alerts.first().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The new comic release data files were installed.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\u201Cshipping.txt\u201D is not a regular file")))
        << message.toStdString();
    // The main window keeps its earlier text: no week for the first download, and the older week
    // for the weekly update.
    EXPECT_EQ(session.main.weekText(), c.weekShownAfter);
    EXPECT_EQ(openWindow<NoDataFilesAlert>(), nullptr);
    EXPECT_EQ(openWindow<DataDownloadWindow>(), nullptr);
    EXPECT_EQ(openWindow<DataFileUpdate>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , NewListUnreadable,
    ::testing::Values(
        UnreadableNewList{"TheFirstDownload", false, &UpdatesContext::LoadCurrentData,
                          QStringLiteral("No data files installed")},
        UnreadableNewList{"TheWeeklyUpdate", true, &UpdatesContext::showNewWeek,
                          QStringLiteral("Shipping This Week: March 9, 2005")}),
    [](const ::testing::TestParamInfo<UnreadableNewList> &info) { return std::string(info.param.name); });

// The alerts the user sees, in the order they come up, and the most of them shown at once.
class AlertWatch
{
public:
    // Samples every millisecond from the event loop. It therefore sees only what is visible while
    // the test waits or calls look() itself.
    AlertWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(1);
    }
    // Each visible AlertSheet is recorded once, by class name with the namespace removed. most
    // keeps the largest number ever seen visible together. Known windows are held through
    // QPointer, so a deleted one no longer matches a live pointer.
    void look()
    {
        QList<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<AlertSheet *>(w) && w->isVisible())
                shown << w;
        for (QWidget *w : shown)
            if (!m_known.contains(w)) {
                m_known << w;
                order << QString::fromLatin1(w->metaObject()->className()).remove(u"varnolt::"_qs);
            }
        most = std::max(most, int(shown.size()));
    }
    // Class names in the order they were first seen visible.
    QStringList order;
    // The largest number of alert sheets seen visible at the same moment.
    int most = 0;

private:
    QList<QPointer<QWidget>> m_known;
    QTimer m_timer;
};

// A first start on a full home: the launch check fetches the lists and cannot write them.
// The question comes first and stays alone; its OK tries again, and then the failure is told.
TEST(FullHome, TheFirstStartAsksFirstAndThenTellsWhatFailed)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    // In a child with the tmpfs mounted over the folder: what fails is printed, and the exit
    // status says which step.
    const int status = runOnTinyTmpfs(mountPoint.path(), [&]() -> int {
        const auto fail = [](int code, const QString &what) {
            std::fprintf(stderr, "%s\n", qPrintable(what));
            return code;
        };
        // The config and data folders lie under the mount point, so every list write lands on the
        // tmpfs.
        const AppPaths paths(mountPoint.filePath(QStringLiteral("config")), mountPoint.path());
        if (!paths.createFolders())
            return fail(2, u"the folders could not be made"_qs);
        LoopbackHttpServer server;
        serveDistributor(server);
        Session session(paths);
        FakePrompter prompter;
        FakeSoundPlayer sounds;
        // Built in the child after the server and session. The fake prompter and sound player are
        // set before start.
        auto program = std::make_unique<Program>(session);
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        UpdatesContext &context = program->updates().context();
        context.urls = urlsOf(server);
        context.timings = testTimings();
        context.quit = [] {};
        // The disk is filled after the folders are made and before start, so only the later list
        // writes meet the full disk.
        fillDisk(mountPoint.path());

        AlertWatch watch;
        program->start(); // no lists: the question, and the launch check behind it
        // The question must appear first, with the launch check running behind it.
        if (!QTest::qWaitFor([] { return openWindow<NoDataFilesAlert>() != nullptr; }, VARNOLT_WAIT_TIMEOUT_MS))
            return fail(3, u"the first start did not ask for the lists"_qs);
        // The check has fetched both lists and failed to install them.
        if (!QTest::qWaitFor([&] {
                const DataFileUpdate *check = openWindow<DataFileUpdate>();
                return server.requestCount(ExpectedPath) == 1 && (!check || check->hasFailed());
            }, VARNOLT_WAIT_TIMEOUT_MS))
            return fail(4, u"the launch check did not end"_qs);
        watch.look();
        // Only the question was visible. A failed check window shown beside it would raise most to
        // 2.
        if (watch.most != 1)
            return fail(5, u"while the question was open the user saw: "_qs + watch.order.join(u", "));

        NoDataFilesAlert *question = openWindow<NoDataFilesAlert>();
        if (!question)
            return fail(6, u"the question went away by itself"_qs);
        // OK tries again as a download, which must fail visibly.
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
        if (!QTest::qWaitFor([] {
                const DataDownloadWindow *download = openWindow<DataDownloadWindow>();
                return download && download->hasFailed();
            }, VARNOLT_WAIT_TIMEOUT_MS))
            return fail(7, u"after OK no download said what failed; shown: "_qs + watch.order.join(u", "));
        watch.look();
        const QString reason = openWindow<DataDownloadWindow>()->messageText();
        // The system's text for a full disk must reach the user.
        if (!reason.contains(QStringLiteral("No space left on device")))
            return fail(8, u"the download's failure reads: "_qs + reason);
        // The user must see exactly the question and then the download window, never two at once.
        if (watch.order != QStringList{u"NoDataFilesAlert"_qs, u"DataDownloadWindow"_qs} || watch.most != 1)
            return fail(9, u"the user saw, in turn: %1; at most %2 at once"_qs.arg(watch.order.join(u", "))
                               .arg(watch.most));
        return 0;
    });
    if (status == CannotMount)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, 0) << "see what the child printed above";
}

TEST_F(ProgramUpdatesTest, MenuItemsReachTheirWindows)
{
    // Hang stalls the menu check on this week's list, so its window stays open while the other
    // items are tried.
    server.route(ShippingPath, {200, "", LoopbackHttpServer::Behaviour::Hang});
    item("AppleCheckforDataFileUpdates")->trigger();
    ASSERT_NE(openWindow<DataFileUpdate>(), nullptr);
    item("AppleCheckforUpdates")->trigger();
    ASSERT_NE(openWindow<UpdateCheckWindow>(), nullptr);
    item("AppleCheckDataFileStatus")->trigger();
    ASSERT_NE(openWindow<StatusCheck>(), nullptr);
    // A forced update would join the running check: the check is cancelled first.
    openWindow<DataFileUpdate>()->close();
    held = Qt::AltModifier; // the item shows only in a Tools menu opened with Alt held
    // Opening and closing the menu with Alt held makes the forced-update item available to
    // trigger.
    openAndClose("UntitledMenu3");
    item("ToolsForceUpdateDataFiles")->trigger();
    ASSERT_NE(openWindow<DataDownloadWindow>(), nullptr);
    // None of the items beeped.
    EXPECT_EQ(sounds.beeps, 0);
}

} // namespace
