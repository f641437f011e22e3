#include "core/platform/AppPaths.h"
#include "core/platform/SingleInstance.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"
#include "gui/app/Application.h"
#include "gui/widgets/AlertSheet.h"

#include "support/OddFiles.h"
#include "support/RealProgram.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextLayout>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The process that holds the lock on the lock file, 0 when none does: read from the system's
// list of locks, so asking takes no lock that a starting copy could meet.
qint64 lockHolder(const AppPaths &paths)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(SingleInstance::lockPath(paths)).constData(), &info) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[3] != "WRITE")
            continue;
        const QList<QByteArray> id = fields[5].split(':');
        if (id.size() == 3 && id[2].toULongLong() == info.st_ino)
            return fields[4].toLongLong();
    }
    return 0;
}

class RunningCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(paths.createFolders());
        PrefsRecord prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        prefs.FileUpdateCheckValue = QStringLiteral("false"); // no download check
        home.write(paths.prefsFile(), PrefsFile::encode(prefs.fields()));
    }

    // The real program over this home.
    void start(QProcess &program) const
    {
        program.setProcessEnvironment(test::programEnvironment(home.root()));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VARNOLT_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
    }

    test::TempHome home;
    AppPaths paths = home.paths();
};

// A second copy started while the first runs tells the user (through the dialogs every copy
// uses), reads and writes nothing, and ends; the first keeps its lock. Once the first is gone,
// even killed without a chance to let go, the lock is free again.
TEST_F(RunningCopies, ASecondCopyTellsTheUserAndWritesNothing)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockHolder(paths) == first.processId(); },
                                test::StartDeadlineMs))
        << "the first copy never took the lock";

    // What the second copy meets, seen from inside: the lock is taken.
    {
        SingleInstance again(paths);
        EXPECT_EQ(again.acquire(), SingleInstance::Result::HeldByAnother);
    }
    EXPECT_TRUE(SingleInstance::AlreadyRunning.contains(QStringLiteral("already running")));

    // The real second copy: a logout while its message is open ends it, and it has written
    // nothing the first one keeps.
    const QByteArray prefsBefore = home.read(paths.prefsFile());
    QProcess second;
    start(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::catchesSignal(second.processId(), SIGTERM); },
                                test::StartDeadlineMs));
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(paths.rememberedSelectionsFile()))
        << "the second copy wrote the remembered selections";
    EXPECT_EQ(home.read(paths.prefsFile()), prefsBefore);
    EXPECT_EQ(lockHolder(paths), first.processId());

    // The first copy killed outright: its lock is stale and the next start takes it.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    SingleInstance next(paths);
    EXPECT_EQ(next.acquire(), SingleInstance::Result::Acquired);
}

enum class Planted { Empty, Garbage, OtherMachine, Folder, Fifo, LinkToDevZero };

struct PlantedCase
{
    const char *name;
    Planted planted;
    bool runs; // the start goes on; else it names the entry and waits for the user
};

class PlantedLock : public RunningCopies, public ::testing::WithParamInterface<PlantedCase>
{
protected:
    bool plant(Planted planted) const
    {
        const QString lock = SingleInstance::lockPath(paths);
        switch (planted) {
        case Planted::Empty: // a kill between the lock's creation and its write
            return !home.write(lock, {}).isEmpty();
        case Planted::Garbage:
            return !home.write(lock, "\x01\x02 not a lock").isEmpty();
        case Planted::OtherMachine: // left by a killed copy on a machine that shares the home
            return !home.write(lock, "4242\nVarnolt\nanother-machine.example\n").isEmpty();
        case Planted::Folder:
            return QDir().mkpath(lock);
        case Planted::Fifo:
            return test::makeFifo(lock);
        case Planted::LinkToDevZero:
            return test::makeLink(QStringLiteral("/dev/zero"), lock);
        }
        return false;
    }
};

// What a kill, a power loss or another machine left at the lock's name never blocks a start:
// the program runs and its quit keeps this run's ticks. Anything but a file there is never
// opened; the program says what to remove (its text is SingleInstanceLockTest's), waits for the
// user and ends on a logout without writing anything, the entry left as it was.
TEST_P(PlantedLock, NeverBlocksTheStart)
{
    ASSERT_TRUE(QFile::copy(test::dataFile(QStringLiteral("mainwindow/this-week.txt")),
                            paths.shippingFile()));
    home.write(paths.favoritesFile(), "hellboy\n");
    ASSERT_TRUE(plant(GetParam().planted));
    const QString lock = SingleInstance::lockPath(paths);
    struct stat before = {};
    ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &before), 0);

    QProcess program;
    start(program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::catchesSignal(program.processId(), SIGTERM); },
                                test::StartDeadlineMs))
        << "the start never ended";
    if (GetParam().runs) {
        EXPECT_EQ(lockHolder(paths), program.processId()) << "the program does not hold the lock";
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end on SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    if (GetParam().runs) {
        EXPECT_EQ(home.read(paths.rememberedSelectionsFile()), QByteArray("Hellboy Weird Tales #8\n"))
            << "the program did not run: its quit kept no ticks";
        return;
    }
    EXPECT_FALSE(QFile::exists(paths.rememberedSelectionsFile())) << "a copy that stopped wrote";
    struct stat after = {};
    ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    , PlantedLock,
    ::testing::Values(PlantedCase{"AnEmptyFile", Planted::Empty, true},
                      PlantedCase{"Garbage", Planted::Garbage, true},
                      PlantedCase{"ALockOfAnotherMachine", Planted::OtherMachine, true},
                      PlantedCase{"AFolder", Planted::Folder, false},
                      PlantedCase{"AFifo", Planted::Fifo, false},
                      PlantedCase{"ALinkToDevZero", Planted::LinkToDevZero, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The lines a label shows its text in, as it lays them out at its width.
QStringList shownLines(const QLabel &label)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    for (const QString &paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// The command that removes what stands at the lock's name is shown whole on a line of its
// own, however long the path and whatever blanks it holds, so it can be copied as it is.
TEST(LockAlert, TheRemoveCommandStandsWholeOnALineOfItsOwn)
{
    test::TempHome home;
    const QString root = home.root() + QStringLiteral("/a home folder with a rather long name");
    const AppPaths paths(root + QStringLiteral("/config"), root + QStringLiteral("/.local/share"));
    const QString lock = SingleInstance::lockPath(paths);
    ASSERT_TRUE(QDir().mkpath(lock));
    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::Undecided);
    const QString command = QStringLiteral("rm -r -- '%1'").arg(lock);

    bool shown = false;
    QStringList lines; // of the label that holds the command, as shown
    QTimer::singleShot(0, [&] {
        auto *alert = qobject_cast<AlertSheet *>(QApplication::activeModalWidget());
        if (!alert)
            return;
        shown = true;
        for (QLabel *label : alert->findChildren<QLabel *>()) {
            if (!label->isVisible() || !label->text().contains(QStringLiteral("rm -r")))
                continue;
            lines = shownLines(*label);
            // Not cut off by the label's or the alert's edge either.
            if (label->fontMetrics().horizontalAdvance(command) > label->contentsRect().width()
                || label->geometry().right() >= alert->width())
                lines << QStringLiteral("(cut off at %1 pixels)").arg(label->contentsRect().width());
        }
        test::activate(alert);
        test::pressKey(Qt::Key_Return);
    });
    Application::tellAboutLock(instance);
    ASSERT_TRUE(shown) << "no alert was shown";
    EXPECT_TRUE(lines.contains(command)) << "the lines shown: " << lines.join(u'|').toStdString();
}

} // namespace
