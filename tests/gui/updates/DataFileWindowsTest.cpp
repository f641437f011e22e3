/*
 * Tests the data-file windows (the no-files alert, the download window, the check window and the
 * no-update dialog) through the fixture's updates object, against a loopback server whose routes
 * can answer, fail, hang or hold. A test starts a job through one of the updates entry points and
 * finds its window with openWindow. It then waits with ASSERT_EVENTUALLY for requests, window
 * closes or the loads and newWeeks counters, and finally checks the list files in the fixture's
 * home. putOldWeek and expectOldWeekUntouched bracket the failure cases: the first installs an
 * older week, and the second proves that both lists and the empty archive folder survived the job.
 */
#include "UpdatesFixture.h"

#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>

#include <functional>

using namespace varnolt;
using namespace varnolt::test;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

// Adds to UpdatesFixture an older installed week, read from test data, and the check that a job
// left that week as it was.
class DataFileWindowsTest : public UpdatesFixture
{
protected:
    // Installs both lists of the older week, so a test can tell whether a job replaced or archived
    // them.
    void putOldWeek()
    {
        home.write(paths.shippingFile(), oldShipping);
        home.write(paths.expectedFile(), oldExpected);
    }
    // Passes only if both list files still hold the older week byte for byte and nothing was moved
    // into the archive folder. A job that archived the old week and then failed would break the
    // last check even with both lists back in place.
    void expectOldWeekUntouched()
    {
        EXPECT_EQ(home.read(paths.shippingFile()), oldShipping);
        EXPECT_EQ(home.read(paths.expectedFile()), oldExpected);
        EXPECT_TRUE(QDir(paths.archivedListsFolder()).isEmpty());
    }

    // Both lists are read once per fixture, and the same bytes are used for writing and comparing,
    // so the equality checks hold whatever the test files contain.
    const QByteArray oldShipping = readDataFile(QStringLiteral("updates/old-shipping.txt"));
    const QByteArray oldExpected = readDataFile(QStringLiteral("updates/old-expected.txt"));
};

TEST_F(DataFileWindowsTest, AlertOffersTheFirstDownload)
{
    // Called with an empty argument, the alert is expected to show the plain first-start text that
    // is checked below.
    updates->showNoDataFilesAlert({});
    QPointer<NoDataFilesAlert> alert = openWindow<NoDataFilesAlert>();
    ASSERT_TRUE(alert && alert->isVisible());
    // Showing the alert beeps once; the two Ctrl+W presses below bring the count to 3.
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(alert->size(), QSize(506, 280));
    EXPECT_EQ(text(alert, "StaticText1"), QStringLiteral("There are no current comic release data files installed!"));
    // The message is split on blank lines. Exactly four paragraphs are required, and only the
    // third and fourth are matched.
    const QStringList paragraphs = text(alert, "StaticText2").split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("your system \u2014 I just")));
    EXPECT_EQ(paragraphs[3], QStringLiteral("Do you want me to retrieve the necessary files?"));
    EXPECT_TRUE(child<QPushButton>(alert, "PushButton1")->isDefault());

    // Ctrl+W only beeps.
    test::activate(alert);
    // Both the plain and the shifted Ctrl+W are tried. Each one beeps, and neither closes the
    // alert.
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    test::pressKey(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sounds.beeps, 3);
    EXPECT_TRUE(alert->isVisible());

    // OK closes the alert and opens the download window, which then runs to the single load
    // counted in loads.
    click(alert, "PushButton1");
    ASSERT_EVENTUALLY(alert.isNull());
    ASSERT_NE(openWindow<DataDownloadWindow>(), nullptr);
    ASSERT_EVENTUALLY(loads == 1);
    EXPECT_TRUE(home.read(paths.shippingFile()).startsWith("Shipping This Week: March 16, 2005\r\n"));
    EXPECT_TRUE(home.read(paths.expectedFile()).startsWith("Shipping Next Week: March 23, 2005\r\n"));
    // Once the lists are loaded, the download window has closed itself, and OK did not quit.
    EXPECT_EQ(openWindow<DataDownloadWindow>(), nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(DataFileWindowsTest, AlertQuitAndEscapeEndTheProgramWithoutADownload)
{
    updates->showNoDataFilesAlert({});
    // The fixture's quit hook only counts, so the alert is still found after Quit and Escape can
    // be tried on the same alert.
    click(openWindow<NoDataFilesAlert>(), "PushButton2");
    EXPECT_EQ(quits, 1);
    test::activate(openWindow<NoDataFilesAlert>());
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(quits, 2);
    // Neither way out made any request to the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DataFileWindowsTest, DownloadShowsItsProgressAndStartsOnlyOnce)
{
    // The next-week list request hangs, so the download stays at its data-information stage for
    // the rest of the test.
    server.route(ExpectedPath, {200, "", Behaviour::Hang});
    updates->ForceUpdateData();
    DataDownloadWindow *window = openWindow<DataDownloadWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(438, 144));
    EXPECT_EQ(text(window, "StaticText1"), QStringLiteral("Downloading comic release data files."));
    EXPECT_EQ(window->statusText(), QStringLiteral("Connecting..."));
    EXPECT_EQ(child<QPushButton>(window, "PushButton1")->geometry(), QRect(346, 104, 72, 20));
    // In the request order checked later in this file, the page and this week's list come before
    // this request.
    ASSERT_EVENTUALLY(server.requestCount(ExpectedPath) == 1);
    EXPECT_EQ(window->statusText(), QStringLiteral("Getting data information..."));

    // The alert's OK and a forced update only bring the running download forward.
    updates->ForceUpdateData();
    updates->showDataDownloadWindow();
    // The same window object comes back and the page was requested only once, so neither call
    // started a second download.
    EXPECT_EQ(openWindow<DataDownloadWindow>(), window);
    EXPECT_EQ(server.requestCount(PagePath), 1);

    test::activate(window);
    // Ctrl+W beeps here as it does on the alert, and it leaves the download window open.
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(openWindow<DataDownloadWindow>(), window);
}

TEST_F(DataFileWindowsTest, FailedOrCancelledDownloadKeepsTheOldLists)
{
    putOldWeek();
    // A 500 on the next-week list fails the download. The window must stay up and name the status
    // code.
    server.route(ExpectedPath, {500, "Oops"});
    updates->ForceUpdateData();
    QPointer<DataDownloadWindow> window = openWindow<DataDownloadWindow>();
    // The wait ends on either outcome, so a window that closes silently is reported by the next
    // assertion with its message instead of as a timeout.
    ASSERT_EVENTUALLY(!window || window->hasFailed());
    ASSERT_TRUE(window) << "the download window closed without a word";
    EXPECT_TRUE(text(window, "StaticText2").contains(QStringLiteral("500"))) << text(window, "StaticText2").toStdString();
    // After a failure the single button reads Close.
    EXPECT_EQ(child<QPushButton>(window, "PushButton1")->text(), QStringLiteral("Close"));
    expectOldWeekUntouched();
    click(window, "PushButton1");
    ASSERT_EVENTUALLY(window.isNull());

    // Cancel while next week's list is on its way: nothing is written, nothing loaded.
    server.route(ExpectedPath, {200, "", Behaviour::Hang});
    updates->ForceUpdateData();
    window = openWindow<DataDownloadWindow>();
    ASSERT_EVENTUALLY(server.requestCount(ExpectedPath) == 2);
    test::activate(window);
    // Escape cancels the download and closes its window.
    test::pressKey(Qt::Key_Escape);
    ASSERT_EVENTUALLY(window.isNull());
    // The request given up with the window: nothing of it can come back to run a handler.
    ASSERT_EVENTUALLY(server.abandoned() == QStringList{ExpectedPath});
    expectOldWeekUntouched();
    // No load happened in either half of the test.
    EXPECT_EQ(loads, 0);
}

TEST_F(DataFileWindowsTest, LaunchCheckInstallsANewWeekSilently)
{
    putOldWeek();
    // armDataFileCheck starts the launch check, whose window exists but stays hidden while it
    // works.
    updates->armDataFileCheck();
    QPointer<DataFileUpdate> check = openWindow<DataFileUpdate>();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->isVisible());
    // An older week counts as a new week in newWeeks. The old shipping list is archived under the
    // dated file checked below, and the check window is gone or closing.
    ASSERT_EVENTUALLY(newWeeks == 1);
    EXPECT_TRUE(check.isNull() || check->isClosing());
    EXPECT_EQ(home.read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_TRUE(home.read(paths.shippingFile()).startsWith("Shipping This Week: March 16, 2005"));
    // A hidden check that installed a new week raises no no-update dialog.
    EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);
}

TEST_F(DataFileWindowsTest, SameWeekIsReportedOnlyWhenTheCheckIsVisible)
{
    // This week's file already names the same week that the server's shipping list starts with, so
    // the check finds nothing new.
    home.write(paths.shippingFile(), "Shipping This Week: March 16, 2005\r\nMarvel Comics\r\nA1\tX\t$1\r\n");
    updates->armDataFileCheck();
    // While hidden, the check closes without telling the user.
    ASSERT_EVENTUALLY(openWindow<DataFileUpdate>() == nullptr);
    EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);

    // Run from the menu, the same check is visible. When it finds the same week, it hands over to
    // the no-update dialog and closes itself.
    updates->AppleCheckforDataFileUpdates_Action();
    DataFileUpdate *check = openWindow<DataFileUpdate>();
    ASSERT_TRUE(check && check->isVisible());
    EXPECT_EQ(text(check, "StaticText1"), QStringLiteral("Checking for updated comic release files."));
    ASSERT_EVENTUALLY(openWindow<NoUpdateWindow>() != nullptr);
    NoUpdateWindow *dialog = openWindow<NoUpdateWindow>();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text(dialog, "StaticText2"), QStringLiteral("Your comic release data files are up to date."));
    EXPECT_TRUE(text(dialog, "MessageText").startsWith(QStringLiteral("You're already using the most recent")));
    EXPECT_EQ(openWindow<DataFileUpdate>(), nullptr);
    EXPECT_EQ(newWeeks, 0);
    test::activate(dialog);
    // Return dismisses the dialog.
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(openWindow<NoUpdateWindow>(), nullptr);
}

TEST_F(DataFileWindowsTest, CheckFailureIsShownWhenVisibleAndSilentWhenHidden)
{
    putOldWeek();
    // The page answers 200 but holds no link, which the check reports as no usable link.
    server.route(PagePath, {200, "<html>We are down for maintenance</html>"});
    updates->armDataFileCheck();
    // While hidden, the check ends quietly and changes nothing.
    ASSERT_EVENTUALLY(openWindow<DataFileUpdate>() == nullptr);
    expectOldWeekUntouched();

    // When visible, the same failure stays on screen with its reason and a status saying that no
    // file changed.
    updates->AppleCheckforDataFileUpdates_Action();
    DataFileUpdate *check = openWindow<DataFileUpdate>();
    ASSERT_EVENTUALLY(check->hasFailed());
    EXPECT_TRUE(text(check, "StaticText2").contains(QStringLiteral("no usable link")));
    EXPECT_EQ(check->statusText(), QStringLiteral("The check failed. No file was changed."));
    expectOldWeekUntouched();
    EXPECT_EQ(newWeeks, 0);
}

// Lists in hand that cannot be written (here a folder stands where next week's new file must
// go) are the user's to know about even from the hidden launch check: the window comes up
// with the reason, and both old lists stay.
TEST_F(DataFileWindowsTest, ListsThatCannotBeWrittenAreShownEvenByTheHiddenCheck)
{
    putOldWeek();
    // mkpath makes the blocked subfolder, so the .new path is a non-empty folder and the installed
    // lists stay in place.
    QDir().mkpath(paths.expectedFile() + QStringLiteral(".new/blocked"));
    updates->armDataFileCheck();
    QPointer<DataFileUpdate> check = openWindow<DataFileUpdate>();
    ASSERT_TRUE(check);
    // The wait ends on either outcome, so a silent close fails the next assertion with its message
    // instead of timing out.
    ASSERT_EVENTUALLY(!check || check->hasFailed());
    ASSERT_TRUE(check) << "the hidden check closed without a word";
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(text(check, "StaticText2").contains(QStringLiteral("not installed")))
        << text(check, "StaticText2").toStdString();
    // The old week may have been archived: the status claims no untouched folder.
    EXPECT_EQ(text(check, "StatusText"), QStringLiteral("The check failed."));
    // The active lists are compared directly instead of through expectOldWeekUntouched, which
    // would also demand an empty archive folder.
    EXPECT_EQ(home.read(paths.shippingFile()), oldShipping);
    EXPECT_EQ(home.read(paths.expectedFile()), oldExpected);
    EXPECT_EQ(newWeeks, 0);
}

// Without this week's file the check installs the lists it fetched, as the download would,
// and loads this week: nothing is fetched a second time.
TEST_F(DataFileWindowsTest, CheckWithoutThisWeeksFileInstallsWhatItFetched)
{
    // Only the next-week list is installed, so the menu check finds no current week to compare
    // against.
    home.write(paths.expectedFile(), oldExpected);
    updates->AppleCheckforDataFileUpdates_Action();
    ASSERT_EVENTUALLY(loads == 1);
    EXPECT_EQ(openWindow<DataFileUpdate>(), nullptr);
    EXPECT_EQ(openWindow<DataDownloadWindow>(), nullptr);
    EXPECT_TRUE(home.read(paths.shippingFile()).startsWith("Shipping This Week: March 16, 2005"));
    EXPECT_TRUE(home.read(paths.expectedFile()).startsWith("Shipping Next Week: March 23, 2005"));
    // The page and both lists are requested once each, in this order, with no second download.
    EXPECT_EQ(server.requests(), (QStringList{PagePath, ShippingPath, ExpectedPath}));
}

// One data-file job at a time: asking for a download while a check runs, or for a check while
// a download runs, joins the running job, whose window shows it; the page and each list are
// fetched once and installed once.
TEST_F(DataFileWindowsTest, OneDataFileJobAtATime)
{
    const struct
    {
        // Labels the failure messages of its case.
        const char *name;
        bool oldWeek; // both lists of an older week are installed
        std::function<void()> first;  // starts the running job
        std::function<void()> second; // asked for while it waits for this week's list
    } cases[] = {
        {"the alert's OK while the launch check runs", false,
         [&] {
             // The alert is shown before the launch check starts, so the second step can press its
             // OK while the check runs.
             updates->showNoDataFilesAlert({});
             updates->armDataFileCheck();
         },
         [&] { click(openWindow<NoDataFilesAlert>(), "PushButton1"); }},
        {"a forced update while the launch check runs", true, [&] { updates->armDataFileCheck(); },
         [&] { updates->ForceUpdateData(); }},
        {"the check from the menu while a download runs", false, [&] { updates->ForceUpdateData(); },
         [&] { updates->AppleCheckforDataFileUpdates_Action(); }},
    };
    // All cases share one fixture, so each case starts from an emptied current-lists folder,
    // freshly made folders, reset counters and an empty request log.
    for (const auto &c : cases) {
        QDir(paths.currentListsFolder()).removeRecursively();
        ASSERT_TRUE(paths.createFolders());
        if (c.oldWeek)
            putOldWeek();
        loads = newWeeks = 0;
        server.clearRequests();
        // Hold answers this week's list only on release(), so second() runs while the first job
        // waits for it.
        server.route(ShippingPath, {200, readDataFile(QStringLiteral("updates/shipping_031605.txt")), Behaviour::Hold});

        c.first();
        ASSERT_EVENTUALLY(server.requestCount(ShippingPath) == 1);
        c.second();
        EXPECT_EQ(openWindow<NoDataFilesAlert>(), nullptr) << c.name;
        QWidget *check = openWindow<DataFileUpdate>();
        QWidget *download = openWindow<DataDownloadWindow>();
        // Exactly one of the two windows is open. Negating each pointer turns both sides into
        // booleans for the comparison.
        EXPECT_TRUE(!check != !download) << c.name << ": " << (check ? "a check" : "no check") << " and "
                                         << (download ? "a download" : "no download") << " open";
        QWidget *shown = check ? check : download;
        EXPECT_TRUE(shown && shown->isVisible()) << c.name << ": the running job is not shown";
        // Whichever window shows it, what runs is a download, and the window says so.
        EXPECT_EQ(text(shown, "StaticText1"), DataDownloadWindow::Heading) << c.name;

        // Releasing the held list lets the single running job finish.
        server.release();
        // Waiting on the sum covers both possible outcomes. The checks below then demand exactly
        // one load and no new week.
        ASSERT_EVENTUALLY(loads + newWeeks > 0) << c.name;
        ASSERT_EVENTUALLY(!openWindow<DataFileUpdate>() && !openWindow<DataDownloadWindow>()) << c.name;
        EXPECT_EQ(server.requests(), (QStringList{PagePath, ShippingPath, ExpectedPath})) << c.name;
        EXPECT_EQ(loads, 1) << c.name;
        EXPECT_EQ(newWeeks, 0) << c.name;
        EXPECT_TRUE(home.read(paths.shippingFile()).startsWith("Shipping This Week: March 16, 2005")) << c.name;
        EXPECT_TRUE(home.read(paths.expectedFile()).startsWith("Shipping Next Week: March 23, 2005")) << c.name;
        // The archive stays empty in every case, including the forced update over an installed
        // older week.
        EXPECT_TRUE(QDir(paths.archivedListsFolder()).isEmpty()) << c.name;
    }
}

TEST_F(DataFileWindowsTest, MenuShowsTheRunningLaunchCheckInsteadOfAStartingSecond)
{
    putOldWeek();
    // Hang stalls the launch check on this week's list, keeping the check running while the menu
    // is used.
    server.route(ShippingPath, {200, "", Behaviour::Hang});
    updates->armDataFileCheck();
    DataFileUpdate *check = openWindow<DataFileUpdate>();
    ASSERT_EVENTUALLY(server.requestCount(ShippingPath) == 1);
    // The menu brings up the running hidden check, the same object, instead of requesting the page
    // a second time.
    updates->AppleCheckforDataFileUpdates_Action();
    EXPECT_EQ(openWindow<DataFileUpdate>(), check);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(server.requestCount(PagePath), 1);
}

} // namespace
