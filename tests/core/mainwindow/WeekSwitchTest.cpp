/*
 * Tests WeekSwitch, which changes the week the main window shows, mostly through a table of cases.
 * Each case sets four flags on MainWindowState, picks a week, a path and the weeks whose load
 * fails. It then checks the outcome of show(), the exact sequence of operations and sounds, the
 * flags afterwards, and whether the print window's timer runs. LoggingWeekOperations records each
 * operation WeekSwitch asks for, and LoggingSounds writes into the same log, so sounds and
 * operations appear in one ordered list. Two further tests check userTicked() and that feedback
 * sounds follow the sound preference.
 */
#include "core/app/Session.h"
#include "core/mainwindow/WeekSwitch.h"

#include "support/FakeSoundPlayer.h"
#include "support/LoggingWeekOperations.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

using LoggingOperations = test::LoggingWeekOperations;

// The four MainWindowState flags a case sets before show() and expects to find afterwards.
struct Flags
{
    bool twLoaded, nwLoaded, twPressed, nwPressed;
};

struct SwitchCase
{
    const char *name;
    Flags before;
    Week week;
    // Button or menu versus key. In the table, the first path plays the tink before the load and
    // the second plays it after; only the first leaves the timer running.
    WeekSwitch::Path path;
    // Weeks whose load is made to fail.
    QList<Week> missing;
    WeekSwitch::Outcome outcome;
    // The expected log entries, operations and sounds together, in order.
    QStringList calls;
    Flags after;
    bool timerArmed;
};

// Makes gtest print a case by its name alone.
void PrintTo(const SwitchCase &c, std::ostream *os)
{
    *os << c.name;
}

const auto Button = WeekSwitch::Path::ButtonOrMenu;
const auto Key = WeekSwitch::Path::Key;
using O = WeekSwitch::Outcome;

// Puts the sounds into the operations' log, so that the table shows where they come.
class LoggingSounds : public SoundPlayer
{
public:
    explicit LoggingSounds(QStringList &log) : m_log(log) {}
    // Only the tink is told apart. Any other sound logs as "sound", so a case expecting a tink
    // fails if a different sound plays.
    void play(Sound sound) override { m_log << (sound == Sound::Tink ? "tink" : "sound"); }
    void beep() override { m_log << QStringLiteral("beep"); }

private:
    // Refers to the log owned by the operations object, which the fixture declares first so that
    // it outlives this player.
    QStringList &m_log;
};

class WeekSwitchTable : public ::testing::TestWithParam<SwitchCase>
{
protected:
    test::TempHome home;
    Session session{home.paths()};
    LoggingOperations ops{session.main};
    LoggingSounds sounds{ops.log};
    // Built last, after the session, operations and sounds it is given.
    WeekSwitch weekSwitch{session.main, session.printWindow, session.feedback(), ops};

    void SetUp() override
    {
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0);
        // Sounds go to the shared log instead of a real player.
        session.setSoundPlayer(&sounds);
        // The timer is stopped before each case, so timerArmed reflects only what show() did.
        session.printWindow.Timer1.stop();
    }
};

TEST_P(WeekSwitchTable, RunsTheRightStepsAndSetsTheFlags)
{
    const SwitchCase &c = GetParam();
    MainWindowState &m = session.main;
    m.twLoaded = c.before.twLoaded;
    m.nwLoaded = c.before.nwLoaded;
    m.twPressed = c.before.twPressed;
    m.nwPressed = c.before.nwPressed;
    // Loads of these weeks fail, which leads to the Unavailable outcomes in the table.
    ops.missing = c.missing;

    EXPECT_EQ(weekSwitch.show(c.week, c.path), c.outcome);

    EXPECT_EQ(ops.log, c.calls);
    EXPECT_EQ(m.twLoaded, c.after.twLoaded);
    EXPECT_EQ(m.nwLoaded, c.after.nwLoaded);
    EXPECT_EQ(m.twPressed, c.after.twPressed);
    EXPECT_EQ(m.nwPressed, c.after.nwPressed);
    EXPECT_EQ(session.printWindow.Timer1.isActive(), c.timerArmed);
}

// The failing-week lists the table uses: none, Week::Next, or Week::This.
const QList<Week> None;
const QList<Week> NoNext{Week::Next};
const QList<Week> NoThis{Week::This};

// Flags: twLoaded, nwLoaded, twPressed, nwPressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekSwitchTable,
    ::testing::Values(
        SwitchCase{"FirstNextWeekIsAFullLoadWithTinkBeforeIt", {true, false, true, false},
                   Week::Next, Button, None, O::Shown, {"store", "tink", "full:Next"},
                   {true, true, false, true}, true},
        SwitchCase{"NextWeekLoadedBeforeComesBackWithItsTicks", {true, true, true, false},
                   Week::Next, Button, None, O::Shown,
                   {"store", "tink", "list:Next", "restore:Next"}, {true, true, false, true},
                   true},
        SwitchCase{"ThisWeekLoadedBeforeComesBackWithItsTicks", {true, true, false, true},
                   Week::This, Button, None, O::Shown,
                   {"store", "tink", "list:This", "restore:This"}, {true, true, true, false},
                   true},
        SwitchCase{"ButtonForTheWeekShownOnlyBeepsAndReArmsTheTimer", {true, true, false, true},
                   Week::Next, Button, None, O::AlreadyShown, {"beep"},
                   {true, true, false, true}, true},
        SwitchCase{"ThisWeekButtonWhileBothFlagsAreSetBeeps", {true, true, true, true},
                   Week::This, Button, None, O::AlreadyShown, {"beep"},
                   {true, true, true, true}, true},
        SwitchCase{"NextWeekButtonWhileBothFlagsAreSetBeepsToo", {true, true, true, true},
                   Week::Next, Button, None, O::AlreadyShown, {"beep"},
                   {true, true, true, true}, true},
        SwitchCase{"MissingNextWeekKeepsThisWeekShown", {true, false, true, false}, Week::Next,
                   Button, NoNext, O::Unavailable, {"store", "tink", "full:Next", "beep"},
                   {true, false, true, false}, true},
        SwitchCase{"VanishedFileOfAWeekLoadedBeforeRestoresNothing", {true, true, true, false},
                   Week::Next, Button, NoNext, O::Unavailable,
                   {"store", "tink", "list:Next", "beep"}, {true, true, true, false}, true},
        SwitchCase{"KeyReloadsTheWeekShownWithTinkAfterTheLoad", {true, true, false, true},
                   Week::Next, Key, None, O::Shown,
                   {"store", "list:Next", "restore:Next", "tink"}, {true, true, false, true},
                   false},
        SwitchCase{"KeyToThisWeekNotYetLoaded", {false, true, false, true}, Week::This, Key,
                   None, O::Shown, {"store", "full:This", "tink"}, {true, true, true, false},
                   false},
        SwitchCase{"KeyForAMissingWeekBeepsAndChangesNothing", {false, true, false, true},
                   Week::This, Key, NoThis, O::Unavailable, {"store", "full:This", "beep"},
                   {false, true, false, true}, false},
        // After an archived week neither week is shown but both stay loaded: either week
        // comes back from its list with the ticks stored before the archive was opened.
        SwitchCase{"LeavingAnArchiveForThisWeekRestoresItsTicks", {true, true, false, false},
                   Week::This, Button, None, O::Shown,
                   {"store", "tink", "list:This", "restore:This"}, {true, true, true, false},
                   true},
        SwitchCase{"LeavingAnArchiveForNextWeekByKey", {true, true, false, false}, Week::Next,
                   Key, None, O::Shown, {"store", "list:Next", "restore:Next", "tink"},
                   {true, true, false, true}, false}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return info.param.name; });

// The recount comes before the store, and nothing else is asked for.
TEST(WeekSwitch, UserTickRecountsThenStoresTheShownWeek)
{
    test::TempHome home;
    Session session(home.paths());
    LoggingOperations ops(session.main);
    WeekSwitch weekSwitch(session.main, session.printWindow, session.feedback(), ops);

    weekSwitch.userTicked();
    EXPECT_EQ(ops.log, QStringList({"recount", "store"}));
}

TEST(WeekSwitch, SilentWhenSoundsAreOff)
{
    test::TempHome home;
    Session session(home.paths());
    session.prefs = PrefsRecord::defaults(688, 564, 0, 0);
    // Turns feedback sounds off; the other preferences keep their defaults.
    session.prefs.UseSoundsCheckValue = QStringLiteral("false");
    test::FakeSoundPlayer sounds;
    session.setSoundPlayer(&sounds);
    LoggingOperations ops(session.main);
    WeekSwitch weekSwitch(session.main, session.printWindow, session.feedback(), ops);

    EXPECT_EQ(weekSwitch.show(Week::Next, Button), O::Shown);
    // With sounds off, the tink of a successful switch is not played.
    EXPECT_TRUE(sounds.played.isEmpty());
    // The beep of the week already shown is no feedback sound; it stays.
    EXPECT_EQ(weekSwitch.show(Week::Next, Button), O::AlreadyShown);
    // The beep is counted separately from the played sounds, and it still happens.
    EXPECT_EQ(sounds.beeps, 1);
}

} // namespace
