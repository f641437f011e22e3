#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/selection/CurrentList.h"
#include "gui/selection/SelectionCommands.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/FakeDataFilesUi.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ProgramFixture.h"
#include "support/gui/ViewInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The program as a user meets it: a data folder with this week's and next week's lists and
// keyword files, the program as start-up builds it with the real loaders and selection
// engine, and the windows driven by clicks.
class WeekFlow : public test::ProgramFixture
{
protected:
    void SetUp() override
    {
        const AppPaths &paths = session.paths;
        home.write(paths.shippingFile(), test::readDataFile(QStringLiteral("mainwindow/this-week.txt")));
        home.write(paths.expectedFile(), test::readDataFile(QStringLiteral("mainwindow/next-week.txt")));
        home.write(paths.favoritesFile(), "batman\nx-men\n");
        home.write(paths.exclusionsFile(), "spider\n");
        home.write(paths.rememberedSelectionsFile(), "Hellboy Weird Tales #8\n");
        session.setDataFilesUi(&dataFiles);
        program->app().Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    App &app() const { return program->app(); }
    QString text(const char *label) const
    {
        return window().findChild<QLabel *>(QString::fromUtf8(label))->text();
    }
    void click(const char *button) const
    {
        QTest::mouseClick(window().findChild<QPushButton *>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    // Ticked titles of list-box n as shown (sorted by title).
    QStringList ticked(int n) const { return test::tickedTitles(*window().listBox(n)); }
    int shownRow(int n, const QString &title) const
    {
        const QAbstractItemModel *m = window().listBox(n)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() == title)
                return r;
        }
        return -1;
    }
    void clickTick(int n, const QString &title)
    {
        window().setTab(PublisherTable::tabForListBox(n));
        const int row = shownRow(n, title);
        ASSERT_GE(row, 0) << title.toStdString();
        test::clickTickBox(*window().listBox(n), row);
    }
};

TEST_F(WeekFlow, StartUpShowsThisWeekWithItsFavoritesAndTotals)
{
    EXPECT_EQ(text("WeekText"), QStringLiteral("Shipping This Week: March 9, 2005"));
    EXPECT_EQ(ticked(2), QStringList({"Batman #637"}));
    // "x-men" ticks; the exclusion "spider" wins over nothing here but stays unticked.
    EXPECT_EQ(ticked(4), QStringList({"Astonishing X-Men #9"}));
    // Remembered from the last run.
    EXPECT_EQ(ticked(1), QStringList({"Hellboy Weird Tales #8"}));
    EXPECT_EQ(text("DHtext"), QStringLiteral("1 out of 1 new Dark Horse items are selected."));
    EXPECT_EQ(text("DCtext"), QStringLiteral("1 out of 2 new DC Comics items are selected."));
    EXPECT_EQ(text("OtherText"), QStringLiteral("0 out of 1 new miscellaneous items are selected."));
    EXPECT_EQ(text("TotalSelected"), QStringLiteral("3 out of 7 titles selected totalling $8.23."));
    EXPECT_EQ(text("DetailText"), QStringLiteral("$0.00 base + $0.00 tax."));
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("03-09-2005"));
    EXPECT_TRUE(session.main.twLoaded && session.main.twPressed);
    EXPECT_FALSE(session.main.nwLoaded || session.main.nwPressed);
    EXPECT_TRUE(dataFiles.shown.isEmpty());
    // The first recount made the Current Selections window, hidden, with the ticked titles.
    ASSERT_NE(test::openWindow<CurrentList>(), nullptr);
    EXPECT_FALSE(program->selection().currentList().isVisible());
    EXPECT_EQ(session.selection.currentList(),
              QStringList({"Astonishing X-Men #9", "Batman #637", "Hellboy Weird Tales #8"}));
}

TEST_F(WeekFlow, AClickOnATickBoxChangesTheTotalsAndTheStoredTicks)
{
    clickTick(2, QStringLiteral("Green Lantern #1"));
    EXPECT_EQ(text("DCtext"), QStringLiteral("2 out of 2 new DC Comics items are selected."));
    EXPECT_EQ(text("TotalSelected"), QStringLiteral("4 out of 7 titles selected totalling $11.22."));
    EXPECT_TRUE(session.printWindow.ThisWeek.contains(QStringLiteral("Green Lantern #1")));
    EXPECT_TRUE(session.selection.currentList().contains(QStringLiteral("Green Lantern #1")));
}

TEST_F(WeekFlow, SwitchingWeeksAndBackKeepsEachWeeksTicks)
{
    // The user unticks a favorite and ticks a title by hand.
    clickTick(2, QStringLiteral("Batman #637"));
    clickTick(2, QStringLiteral("Green Lantern #1"));
    ASSERT_EQ(ticked(2), QStringList({"Green Lantern #1"}));

    click("NextWeek");
    EXPECT_EQ(text("WeekText"), QStringLiteral("Shipping Next Week: March 16, 2005"));
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("03-16-2005"));
    // Next week's first showing is a full load: its favorites are ticked.
    EXPECT_EQ(ticked(2), QStringList({"Batman #638"}));
    EXPECT_EQ(ticked(4), QStringList({"Astonishing X-Men #10"}));
    clickTick(4, QStringLiteral("Astonishing X-Men #10"));
    EXPECT_EQ(text("TotalSelected"), QStringLiteral("1 out of 3 titles selected totalling $2.25."));

    click("ThisWeekButton");
    EXPECT_EQ(text("WeekText"), QStringLiteral("Shipping This Week: March 9, 2005"));
    // No favorites pass again: the unticked favorite stays unticked.
    EXPECT_EQ(ticked(2), QStringList({"Green Lantern #1"}));
    EXPECT_EQ(ticked(4), QStringList({"Astonishing X-Men #9"}));
    EXPECT_EQ(text("TotalSelected"), QStringLiteral("3 out of 7 titles selected totalling $8.97."));

    click("NextWeek");
    EXPECT_TRUE(ticked(4).isEmpty());
    EXPECT_EQ(ticked(2), QStringList({"Batman #638"}));
    EXPECT_EQ(sounds.played, QList<Sound>(3, Sound::Tink));
}

TEST_F(WeekFlow, CtrlArrowsKeepTheTicksOfTheWeekLeftToo)
{
    window().setTab(1);
    test::focusOn(window().listBox(2));
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(session.main.nwPressed);
    // A program tick that no tick handler stored is kept all the same by the switch.
    session.main.listBox(2).setTicks({true, true});
    test::pressKey(Qt::Key_Left, Qt::ControlModifier);
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ticked(2), QStringList({"Batman #638", "Catwoman #40"}));
}

TEST_F(WeekFlow, AWeekWithoutItsFileLeavesTheWindowAsItWas)
{
    QFile::remove(session.paths.expectedFile());
    const QString totals = text("TotalSelected");
    click("NextWeek");
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(text("WeekText"), QStringLiteral("Shipping This Week: March 9, 2005"));
    EXPECT_EQ(ticked(2), QStringList({"Batman #637"}));
    EXPECT_EQ(text("TotalSelected"), totals);
    EXPECT_TRUE(session.main.twPressed);
    EXPECT_FALSE(session.main.nwLoaded || session.main.nwPressed);
}

// A week whose list cannot be read: the switch beeps, leaves the window, and says which file
// and why, by the button or by Ctrl with an arrow, on a first load or a reload.
struct UnreadableWeek
{
    const char *name;
    bool thisWeekByKey; // this week, left and then reloaded by Ctrl+Left; else next week's button
    QByteArray bytes;   // what is at the list's name; null: nothing
    QString message;    // how the message (below the heading) starts
};

class WeekSwitchReason : public WeekFlow, public ::testing::WithParamInterface<UnreadableWeek>
{
};

TEST_P(WeekSwitchReason, TheUserHearsABeepAndReadsWhy)
{
    const UnreadableWeek &c = GetParam();
    const AppPaths &paths = session.paths;
    const QString path = c.thisWeekByKey ? paths.shippingFile() : paths.expectedFile();
    if (c.thisWeekByKey)
        click("NextWeek");
    const QString week = text("WeekText");
    if (c.bytes.isNull())
        QFile::remove(path);
    else
        home.write(path, c.bytes);

    if (c.thisWeekByKey) {
        window().setTab(1);
        test::focusOn(window().listBox(2));
        test::pressKey(Qt::Key_Left, Qt::ControlModifier);
    } else {
        click("NextWeek");
    }
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(text("WeekText"), week);
    ASSERT_EQ(prompter.alerts.size(), 1);
    EXPECT_EQ(prompter.alerts[0].heading, c.thisWeekByKey ? QStringLiteral("This week's list could not be shown.")
                                                          : QStringLiteral("Next week's list could not be shown."));
    EXPECT_TRUE(prompter.alerts[0].message.startsWith(c.message)) << prompter.alerts[0].message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , WeekSwitchReason,
    ::testing::Values(
        UnreadableWeek{"NextWeekMissing", false, {},
                       QStringLiteral("The file \u201Cexpected.txt\u201D does not exist.")},
        UnreadableWeek{"NextWeekDamaged", false, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                       QStringLiteral("The file \u201Cexpected.txt\u201D is not a weekly release list")},
        UnreadableWeek{"ThisWeekDamagedOnItsReload", true, QByteArray("A shopping list\nmilk\n"),
                       QStringLiteral("The file \u201Cshipping.txt\u201D is not a weekly release list")}),
    [](const ::testing::TestParamInfo<UnreadableWeek> &info) { return std::string(info.param.name); });

TEST_F(WeekFlow, QuittingRemembersBothWeeksOnceAndExitsWithZero)
{
    click("NextWeek"); // next week's favorites become its stored ticks
    QTimer::singleShot(0, &window(), [this] { window().close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(session.quitStarted);
    const QByteArray remembered = home.read(session.paths.rememberedSelectionsFile());
    EXPECT_EQ(remembered, QByteArray("Astonishing X-Men #10\nAstonishing X-Men #9\nBatman #637\n"
                                     "Batman #638\nHellboy Weird Tales #8\n"));

    // A second way out after the first runs nothing again.
    session.printWindow.ThisWeek.clear();
    app().FileQuit_Action();
    EXPECT_EQ(home.read(session.paths.rememberedSelectionsFile()), remembered);
}

TEST_F(WeekFlow, TheDesktopsQuitRunsTheQuitSequence)
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(session.quitStarted);
    EXPECT_FALSE(home.read(session.paths.rememberedSelectionsFile()).isEmpty());
}

TEST_F(WeekFlow, ARememberedFileThatCannotBeWrittenIsReported)
{
    // A folder where the file must go.
    QFile::remove(session.paths.rememberedSelectionsFile());
    QDir().mkpath(session.paths.rememberedSelectionsFile() + QStringLiteral("/x"));
    app().FileQuit_Action();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().startsWith(QStringLiteral("Your selections could not be remembered")));
}

TEST(WeekFlowStart, WithoutThisWeeksFileTheNoDataAlertIsAsked)
{
    test::TempHome home;
    Session session(home.paths());
    test::FakeDataFilesUi dataFiles;
    session.setDataFilesUi(&dataFiles);
    App app(session);
    app.Open();
    EXPECT_EQ(dataFiles.shown, QStringList({"NoDataFilesAlert"}));
    EXPECT_EQ(app.mainWindow().findChild<QLabel *>(QStringLiteral("WeekText"))->text(),
              QStringLiteral("No data files installed"));
    EXPECT_FALSE(session.main.twPressed);
}

// The no-data alert's Quit (Escape) before any week was shown: nothing could be ticked, so
// the remembered titles stay as they were read; the settings are kept as on every quit.
struct NoWeekToShow
{
    const char *name;
    QByteArray shipping; // this week's file; null: none
};

void PrintTo(const NoWeekToShow &c, std::ostream *os) { *os << c.name; }

class QuitWithoutAWeek : public test::ProgramFixture, public ::testing::WithParamInterface<NoWeekToShow>
{
};

TEST_P(QuitWithoutAWeek, EscapeOnTheNoDataAlertKeepsTheRememberedTitles)
{
    const AppPaths &paths = session.paths;
    ASSERT_TRUE(paths.createFolders());
    {
        Session writer(paths);
        writer.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        writer.prefs.FileUpdateCheckValue = QStringLiteral("false"); // no launch download
        ASSERT_TRUE(Globals::PrefsWrite(writer));
    }
    const QByteArray remembered = "Batman #627\nHellboy Weird Tales #8\n";
    home.write(paths.rememberedSelectionsFile(), remembered);
    if (!GetParam().shipping.isNull())
        home.write(paths.shippingFile(), GetParam().shipping);

    program->start();
    ASSERT_TRUE(QTest::qWaitFor([] {
        const NoDataFilesAlert *alert = test::openWindow<NoDataFilesAlert>();
        return alert && alert->isVisible();
    }, VARNOLT_WAIT_TIMEOUT_MS));
    QRect frame = window().contentGeometry();
    frame.setWidth(900);
    window().setContentGeometry(frame);
    test::activate(test::openWindow<NoDataFilesAlert>());
    test::pressKey(Qt::Key_Escape);

    ASSERT_TRUE(session.quitStarted);
    EXPECT_EQ(home.read(paths.rememberedSelectionsFile()).toStdString(), remembered.toStdString());
    Session next(paths);
    Globals::PrefsRead(next);
    EXPECT_EQ(next.prefs.wWide, QStringLiteral("900"));
}

INSTANTIATE_TEST_SUITE_P(, QuitWithoutAWeek,
                         ::testing::Values(NoWeekToShow{"ThisWeeksFileMissing", {}},
                                           NoWeekToShow{"ThisWeeksFileDamaged", QByteArray("\0\0\0garbage", 10)}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
