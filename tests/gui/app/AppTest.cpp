/*
 * Drives App::Open against a temporary home folder and checks what start-up does: the folders it
 * makes, the settings it reads, the window geometry it derives from them, the launch checks it
 * arms, the removal of stray save files, the finishing of a staged install and the alerts it
 * shows. Each test first builds its state on disk, often through storePrefs, and then opens the
 * fixture's App once. Fakes stand in for the prompter, the sounds, the week operations and the
 * launch checks, so the tests can count messages and arm calls.
 */
#include "core/app/Globals.h"
#include "core/platform/Val.h"
#include "core/updates/LaunchChecks.h"
#include "core/updates/WeeklyListText.h"
#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/FailingSyscalls.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/LoggingWeekOperations.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace varnolt;
namespace Faults = varnolt::test::FailingSyscalls;

namespace {

// Records how often start-up arms each check. The overrides only count, so a test can tell which
// checks the stored settings chose.
class CountingChecks : public LaunchChecks
{
public:
    int version = 0;
    int dataFile = 0;
    void armVersionCheck() override { ++version; }
    void armDataFileCheck() override { ++dataFile; }
};

class AppStart : public ::testing::Test
{
protected:
    // Declared before session, which is built from its paths. Members are initialised in
    // declaration order, so moving home below session would hand session the paths of an object
    // that is not yet constructed.
    test::TempHome home;
    Session session{home.paths()};
    test::FakePrompter prompter;
    test::FakeSoundPlayer sounds;
    // Takes the session's main window state, so it must stay below session.
    test::LoggingWeekOperations ops{session.main};
    CountingChecks checks;
    std::unique_ptr<App> app;

    void SetUp() override
    {
        // The fakes are attached to the session before the App is built, and the counting checks
        // are set before any test calls Open, which is where the checks get armed.
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        app = std::make_unique<App>(session, ops);
        app->setLaunchChecks(&checks);
    }
};

TEST_F(AppStart, FirstStartCreatesTheFoldersAndUsesTheDefaults)
{
    app->Open();
    // On a first start every data folder must exist after Open, and no message is shown.
    for (const QString &folder : {session.paths.prefsFolder(), session.paths.currentListsFolder(),
                                  session.paths.archivedListsFolder(),
                                  session.paths.tempDataFolder()})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty());

    MainWindow &window = app->mainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.tab(), 0);
    // With default settings only the data-file check is armed, and it is armed once.
    EXPECT_EQ(checks.version, 0);
    EXPECT_EQ(checks.dataFile, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
    EXPECT_EQ(window.contentSize(), QSize(688, 564));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The default content is 688 by 564. Subtracting 344, half of 688, from the screen's midpoint
    // means the window is centred horizontally in the available area.
    EXPECT_EQ(window.contentGeometry().left(), available.left() + available.width() / 2 - 344);
    // The settings took the window's geometry as it was created.
    EXPECT_EQ(session.prefs.wWide, QStringLiteral("688"));
    EXPECT_EQ(session.prefs.wHigh, QStringLiteral("564"));
}

// Settings as a previous run left them in the preferences file.
void storePrefs(const AppPaths &paths, const std::function<void(PrefsRecord &)> &change)
{
    // A separate Session writes the file, so the fixture's session still starts from nothing. Its
    // folders are created first so the preferences file has a place to go.
    Session earlier(paths);
    earlier.paths.createFolders();
    earlier.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    change(earlier.prefs);
    // The main geometry is set from the changed string fields with Val, so it agrees with them
    // when PrefsWrite runs.
    earlier.main.geometry = QRect(Val(earlier.prefs.wLeft), Val(earlier.prefs.wTop),
                                  Val(earlier.prefs.wWide), Val(earlier.prefs.wHigh));
    QString error;
    ASSERT_TRUE(Globals::PrefsWrite(earlier, &error)) << error.toStdString();
}

TEST_F(AppStart, StoredSettingsChooseTabChecksSizeAndFactors)
{
    storePrefs(session.paths, [](PrefsRecord &p) {
        p.TabChoicePopupValue = QStringLiteral("7");
        p.AppUpdateCheckValue = QStringLiteral("true");
        p.FileUpdateCheckValue = QStringLiteral("false");
        p.RememSizeCheckValue = QStringLiteral("true");
        p.wWide = QStringLiteral("500");
        p.wHigh = QStringLiteral("600");
        p.TaxRateFieldValue = QStringLiteral("8.25");
        p.DiscountFieldValue = QStringLiteral("10");
    });
    app->Open();
    MainWindow &window = app->mainWindow();
    // Tab 7 is the eighth tab, and its list is listBox(8), because list boxes are numbered from 1.
    EXPECT_EQ(window.tab(), 7);
    EXPECT_EQ(window.tabPanel()->tabText(window.tab()), QStringLiteral("Related"));
    EXPECT_EQ(window.focusWidget(), static_cast<QWidget *>(window.listBox(8)));
    // The stored update flags reverse the defaults: the version check is armed and the data-file
    // check is not.
    EXPECT_EQ(checks.version, 1);
    EXPECT_EQ(checks.dataFile, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
    // The stored width of 500 comes back as 688, while the stored height of 600 is kept.
    EXPECT_EQ(window.contentSize(), QSize(688, 600));
    // The tax rate 8.25 becomes the factor 1 + 8.25/100 = 1.0825, and the discount 10 becomes 1.1.
    EXPECT_DOUBLE_EQ(session.tax, 1.0825);
    EXPECT_DOUBLE_EQ(session.discount, 1.1);
    EXPECT_EQ(session.prefs.UserName, QStringLiteral("Reader"));
}

TEST_F(AppStart, StrayTemporariesOfAKilledSaveAreRemoved)
{
    // The stray file is the remembered-selections file with a suffix added, as a save's temporary
    // file would be named. A file with another name in the temp folder must survive.
    const QString stray = home.write(session.paths.rememberedSelectionsFile() + QStringLiteral(".Xy12Zq"), "half");
    const QString mine = home.write(session.paths.tempDataFolder() + QStringLiteral("/notes.txt"), "kept");
    app->Open();
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QFile::exists(mine));
}

// The next start finishes an install that a kill cut short; when even that fails (the disk
// is going), the user is told, for the lists may be of two weeks.
TEST_F(AppStart, AnInstallThatCannotBeFinishedAtStartIsReported)
{
    const AppPaths &paths = session.paths;
    home.write(paths.shippingFile(), test::readDataFile(QStringLiteral("updates/old-shipping.txt")));
    home.write(paths.expectedFile(), test::readDataFile(QStringLiteral("updates/old-expected.txt")));
    // The new lists as an install stages them.
    home.write(paths.shippingFile() + QStringLiteral(".new"),
               WeeklyListText::fromBody(test::readDataFile(QStringLiteral("updates/shipping_031605.txt")),
                                        WeeklyListText::ThisWeekPrefix).text);
    home.write(paths.expectedFile() + QStringLiteral(".new"),
               WeeklyListText::fromBody(test::readDataFile(QStringLiteral("updates/expected_032305.txt")),
                                        WeeklyListText::NextWeekPrefix).text);
    // The first rename and every later one fail with EIO, so the start-up retry cannot move either
    // staged file into place. Disarm restores the real calls before the checks run.
    Faults::failAt(Faults::Call::Rename, 1, EIO);
    Faults::thenFailEvery(Faults::Call::Rename, EIO);
    app->Open();
    Faults::disarm();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(
        QStringLiteral("An update of the comic release data files was cut short")))
        << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("could not be written")))
        << prompter.messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(paths.shippingFile() + QStringLiteral(".new"))); // tried again later
}

TEST_F(AppStart, AStoredTabNumberOutOfRangeShowsTheFirstTab)
{
    // This number is larger than an int can hold, and start-up falls back to the first tab instead
    // of failing.
    storePrefs(session.paths,
               [](PrefsRecord &p) { p.TabChoicePopupValue = QStringLiteral("99999999999"); });
    app->Open();
    EXPECT_EQ(app->mainWindow().tab(), 0);
}

TEST_F(AppStart, AStoredPositionIsRestored)
{
    // With RememPosCheckValue true, wLeft 30 and wTop 40 become the content's top-left corner (30,
    // 40).
    storePrefs(session.paths, [](PrefsRecord &p) {
        p.RememPosCheckValue = QStringLiteral("true");
        p.wTop = QStringLiteral("40");
        p.wLeft = QStringLiteral("30");
    });
    app->Open();
    EXPECT_EQ(app->mainWindow().contentGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(AppStart, AStoredPositionOffTheScreenComesBackOntoIt)
{
    // Stored on a second screen, since removed, to the right of and above this one.
    storePrefs(session.paths, [](PrefsRecord &p) {
        p.RememPosCheckValue = QStringLiteral("true");
        p.wTop = QStringLiteral("-40");
        p.wLeft = QStringLiteral("3000");
    });
    app->Open();
    MainWindow &window = app->mainWindow();
    // Only the frame is checked against the available area. The size stays at the default 688 by
    // 564.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = window.frameGeometry();
    EXPECT_TRUE(available.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    EXPECT_EQ(window.contentSize(), QSize(688, 564));
}

TEST_F(AppStart, AStoredPositionPartlyOffTheScreenIsKeptWhileItsTitleBarIsOnIt)
{
    // Over the bottom-right corner of the screen, the title bar's left part still on it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // At the screen's centre the window's far corner passes the screen edges, while its top-left
    // corner, and so the left of its title bar, stays on screen. Start-up keeps it at exactly that
    // point.
    const QPoint stored = available.center();
    storePrefs(session.paths, [stored](PrefsRecord &p) {
        p.RememPosCheckValue = QStringLiteral("true");
        p.wTop = QString::number(stored.y());
        p.wLeft = QString::number(stored.x());
    });
    app->Open();
    MainWindow &window = app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
    EXPECT_EQ(window.contentGeometry().topLeft(), stored);
    EXPECT_FALSE(available.contains(window.frameGeometry())) << "partly off the screen";
}

TEST_F(AppStart, TheOldPreferencesAlertIsShownInFrontOfTheMainWindow)
{
    // An old preferences file on disk makes start-up show the alert named PrefsAlert as a child of
    // the main window.
    home.write(session.paths.oldPrefsFile(), "old settings");
    app->Open();
    // The alert is the main window's sheet.
    QWidget *alert = app->mainWindow().findChild<QWidget *>(QStringLiteral("PrefsAlert"));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(app->mainWindow().isVisible());
    // Shown before the main window, it ended up behind it: the program looked frozen.
    EXPECT_EVENTUALLY(QApplication::activeWindow() == alert)
        << "active: "
        << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName())
                                         : "none");
    alert->close();
}

TEST_F(AppStart, QuittingWritesTheWindowsGeometryIntoTheSettings)
{
    app->Open();
    MainWindow &window = app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
    // Only the size changes. FileQuit_Action stores the current geometry, which a fresh Session
    // then reads back as 820 by 610.
    QRect moved = window.contentGeometry();
    moved.setSize({820, 610});
    window.setContentGeometry(moved);
    app->FileQuit_Action();

    Session next(session.paths);
    Globals::PrefsRead(next);
    EXPECT_EQ(next.prefs.wWide, QStringLiteral("820"));
    EXPECT_EQ(next.prefs.wHigh, QStringLiteral("610"));
    // No week was shown, so there was nothing to remember.
    EXPECT_FALSE(QFile::exists(session.paths.rememberedSelectionsFile()));
}

TEST_F(AppStart, ASecondStartLeavesFoldersAndFilesAlone)
{
    // A file already in the temp folder under the remembered-selections name must keep its bytes
    // through Open.
    const QString kept = home.write(session.paths.tempDataFolder() + QStringLiteral("/Remembered Selections"),
                                    "Batman #627\n");
    app->Open();
    EXPECT_EQ(home.read(kept), QByteArray("Batman #627\n"));
}

TEST_F(AppStart, FoldersThatCannotBeMadeAreReported)
{
    // A file where the data tree must go.
    home.write(QStringLiteral("data"), "not a folder");
    // Start-up reports the failure with one message and still shows the main window.
    app->Open();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains(QStringLiteral("could not create its folders")));
    EXPECT_TRUE(app->mainWindow().isVisible());
}

// A logout while start-up's first message is open: the quit runs inside that message's own
// loop, before the settings and the remembered titles were read. It must not put empty ones
// over them; and start-up says it has ended (App::opened, which lets the quit signals in)
// only after everything was read.
class QuitInsideAMessage : public test::FakePrompter
{
public:
    // Runs after the message has been recorded, and stands in for a quit that arrives while the
    // message's loop is running.
    std::function<void()> inside;
    void showMessage(const QString &heading, const QString &message, QObject *window = nullptr) override
    {
        FakePrompter::showMessage(heading, message, window);
        if (inside)
            inside();
    }
};

TEST_F(AppStart, AQuitBeforeTheSettingsWereReadLeavesThemAlone)
{
    // The stored settings hold values that differ from empty ones, so an overwrite by a session
    // that had not read them would show.
    PrefsRecord stored = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    stored.TaxRateFieldValue = QStringLiteral("8.25");
    stored.aPasswordFieldValue = QStringLiteral("secret");
    ASSERT_TRUE(session.paths.createFolders());
    {
        Session writer(session.paths);
        writer.prefs = stored;
        ASSERT_TRUE(Globals::PrefsWrite(writer));
    }
    // Raw bytes are compared after Open, so any change to the file shows up.
    const QByteArray prefsBefore = home.read(session.paths.prefsFile());
    const QString remembered = home.write(session.paths.rememberedSelectionsFile(), "Batman #627\n");
    // "Archived Lists" cannot be made: start-up shows its message first.
    QDir(session.paths.archivedListsFolder()).removeRecursively();
    home.write(session.paths.archivedListsFolder(), "in the way");

    QuitInsideAMessage quitting;
    session.setPrompter(&quitting);
    bool openedBeforeTheMessageEnded = false;
    bool settingsReadWhenOpened = false;
    // Connected before Open, this records whether the settings had already been read at the moment
    // opened fires.
    QObject::connect(app.get(), &App::opened, [&] { settingsReadWhenOpened = session.prefs.UserName == u"Reader"; });
    bool opened = false;
    QObject::connect(app.get(), &App::opened, [&] { opened = true; });
    int createdOrRenamed = -1;
    // While the calls are counted, DoQuit runs inside the message, and every file it creates or
    // renames is counted against it.
    quitting.inside = [&] {
        openedBeforeTheMessageEnded = opened;
        // Every file the quit would write, as the system calls see it.
        Faults::countOnly();
        Globals::DoQuit(session);
        createdOrRenamed = Faults::calls(Faults::Call::Create) + Faults::calls(Faults::Call::Rename);
        Faults::disarm();
    };
    app->Open();
    session.setPrompter(&prompter);

    ASSERT_GE(quitting.messages.size(), 1);
    EXPECT_TRUE(quitting.messages.first().contains(QStringLiteral("could not create its folders")));
    EXPECT_TRUE(session.quitStarted);
    EXPECT_EQ(createdOrRenamed, 0) << "the quit wrote files before start-up had read them";
    EXPECT_EQ(home.read(session.paths.prefsFile()), prefsBefore) << "the settings were overwritten";
    EXPECT_EQ(home.read(remembered), QByteArray("Batman #627\n"));
    Session next(session.paths);
    Globals::PrefsRead(next);
    EXPECT_EQ(next.prefs.UserName, QStringLiteral("Reader"));
    EXPECT_EQ(next.prefs.TaxRateFieldValue, QStringLiteral("8.25"));
    EXPECT_EQ(next.prefs.aPasswordFieldValue, QStringLiteral("secret"));
    // opened must fire only after the message has returned, and by then the settings must have
    // been read.
    EXPECT_FALSE(openedBeforeTheMessageEnded);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(settingsReadWhenOpened);
}

} // namespace
