#include "core/platform/AppPaths.h"
#include "core/platform/SingleInstance.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"
#include "gui/app/Application.h"
#include "gui/widgets/AlertSheet.h"

#include "support/LockTakers.h"
#include "support/OddFiles.h"
#include "support/RealProgram.h"
#include "support/SystemView.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ShownOrder.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The process that holds the lock on the lock file, 0 when none does: read from the system's
// list of locks, so asking takes no lock that a starting copy could meet.
qint64 lockHolder(const AppPaths &paths)
{
    return test::listedHolder(SingleInstance::lockPath(paths));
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
        ASSERT_TRUE(program.waitForStarted(test::SystemViewBoundMs));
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
    ASSERT_EQ(test::awaitView([&] { return lockHolder(paths); }, first.processId()), first.processId())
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
    ASSERT_TRUE(test::awaitView([&] { return test::catchesSignal(second.processId(), SIGTERM); }));
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(test::SystemViewBoundMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(paths.rememberedSelectionsFile()))
        << "the second copy wrote the remembered selections";
    EXPECT_EQ(home.read(paths.prefsFile()), prefsBefore);
    EXPECT_EQ(lockHolder(paths), first.processId());

    // The first copy killed outright: its lock is stale and the next start takes it.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(test::SystemViewBoundMs));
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
    ASSERT_TRUE(test::awaitView([&] { return test::catchesSignal(program.processId(), SIGTERM); }))
        << "the start never ended";
    if (GetParam().runs) {
        EXPECT_EQ(lockHolder(paths), program.processId()) << "the program does not hold the lock";
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(test::SystemViewBoundMs)) << "the program did not end on SIGTERM";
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

// Tells about the lock as the start does and runs look on the alert once it is on the screen;
// look closes it. False when no alert was shown.
bool tellAboutLockLookingAt(const SingleInstance &instance, const std::function<void(AlertSheet *)> &look)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *alert = qobject_cast<AlertSheet *>(QApplication::activeModalWidget());
        if (!alert)
            return;
        shown = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(alert, VARNOLT_WAIT_TIMEOUT_MS));
        look(alert);
    });
    Application::tellAboutLock(instance);
    return shown;
}

// The lines a text shows, as it lays them out at its width.
QStringList shownLines(const QTextEdit &text)
{
    QStringList lines;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    return lines;
}

struct CommandCase
{
    const char *name;
    const char *home;  // below the test's folder
    bool oneLine;      // short enough for one line on the screen
};

class RemoveCommand : public ::testing::TestWithParam<CommandCase>
{
};

// The command that removes what stands at the lock's name stands on a line of its own below
// the message, whatever blanks the path holds. The alert widens to hold it on one line; where
// the screen is too narrow for that, it goes on at the start of the next line, broken at the
// alert's edge only, never early at a blank, so that no part of it looks like a command of its
// own.
TEST_P(RemoveCommand, StandsOnALineOfItsOwnBrokenOnlyAtTheEdge)
{
    const CommandCase c = GetParam();
    test::TempHome home;
    const QString root = home.root() + u'/' + QString::fromUtf8(c.home);
    const AppPaths paths =
        c.oneLine ? AppPaths(root + QStringLiteral("/c"), root + QStringLiteral("/d"))
                  : AppPaths(root + QStringLiteral("/config"), root + QStringLiteral("/.local/share"));
    const QString lock = SingleInstance::lockPath(paths);
    ASSERT_TRUE(QDir().mkpath(lock));
    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::Undecided);
    const QString command = QStringLiteral("rm -r -- '%1'").arg(lock);
    ASSERT_EQ(instance.command(), command);

    QStringList lines; // of the command, as shown
    QStringList notFull;
    const bool shown = tellAboutLockLookingAt(instance, [&](AlertSheet *alert) {
        if (auto *text = alert->findChild<QTextEdit *>(QStringLiteral("Command")); text && text->isVisible()) {
            lines = shownLines(*text);
            const QFontMetrics metrics(text->font());
            // Each line but the last is as full as the width allows.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                if (metrics.horizontalAdvance(lines[i] + lines[i + 1].front()) <= text->viewport()->width())
                    notFull << lines[i];
            EXPECT_GE(text->y(), alert->findChild<QWidget *>(QStringLiteral("MessageText"))->geometry().bottom())
                << "the command is not below the message";
        }
        test::activate(alert);
        test::pressKey(Qt::Key_Return);
    });
    ASSERT_TRUE(shown) << "no alert was shown";
    ASSERT_FALSE(lines.isEmpty()) << "no command shown";
    EXPECT_EQ(lines.join(QString()).toStdString(), command.toStdString());
    if (c.oneLine) {
        EXPECT_EQ(lines.size(), 1) << "the lines shown: " << lines.join(u'|').toStdString();
    } else {
        EXPECT_GT(lines.size(), 1) << "wider than the screen allows: " << command.size() << " characters";
        EXPECT_TRUE(notFull.isEmpty()) << "broken early: " << notFull.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , RemoveCommand,
    ::testing::Values(CommandCase{"ThatFitsTheScreen", "reader", true},
                      CommandCase{"TooLongForTheScreenWithBlanks", "a home folder with a rather long name", false}),
    [](const auto &info) { return std::string(info.param.name); });

// A data folder whose name holds a right-to-left override ("x" U+202E "gnp", shown as
// "xpng") turns nothing of the alert around: its sentences and its command read as written, as
// the alert shows them, and the command, copied from the alert and run by the shell, removes
// the folder at the lock's name and nothing beside it.
TEST(LockAlert, AFolderNameThatTurnsTextAroundTurnsNothingOfTheAlert)
{
    test::TempHome home;
    const QString data = home.root() + QStringLiteral("/x\u202Egnp");
    const AppPaths paths(home.root() + QStringLiteral("/config"), data);
    const QString lock = SingleInstance::lockPath(paths);
    ASSERT_TRUE(QDir().mkpath(lock));
    const QString neighbour = home.write(data + QStringLiteral("/notes"), "mine");
    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::Undecided);

    QStringList turned;
    QString copied;
    const bool shown = tellAboutLockLookingAt(instance, [&](AlertSheet *alert) {
        for (const char *name : {"HeadingText", "MessageText", "Command"}) {
            if (auto *text = alert->findChild<QTextEdit *>(QString::fromLatin1(name)))
                turned << QString::fromLatin1(name) + u':' + test::wordsNotShownInOrder(*text).join(u' ');
            else
                ADD_FAILURE() << "no " << name;
        }
        if (auto *command = alert->findChild<QWidget *>(QStringLiteral("Command"))) {
            test::focusOn(command);
            QGuiApplication::clipboard()->clear();
            test::pressKey(Qt::Key_A, Qt::ControlModifier);
            test::pressKey(Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
        }
        test::pressKey(Qt::Key_Return);
    });
    ASSERT_TRUE(shown) << "no alert was shown";
    EXPECT_EQ(turned.join(u' ').toStdString(), "HeadingText: MessageText: Command:")
        << "words of the alert shown out of order";

    ASSERT_FALSE(copied.isEmpty()) << "no command shown";
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), copied});
    ASSERT_TRUE(shell.waitForFinished(test::SystemViewBoundMs));
    EXPECT_FALSE(QFileInfo::exists(lock)) << "the copied command did not remove it: " << copied.toStdString();
    EXPECT_TRUE(QFileInfo::exists(neighbour));
}

// A data folder on shared storage, whose lock file's name is about 210 characters long: the
// user's data location is a folder of a network share the desktop has mounted, named as it
// names such a share, with no blank in it and no other place where a line could break.
AppPaths longPaths(const QString &root)
{
    const auto pathsIn = [&root](const QString &share) {
        return AppPaths(root + QStringLiteral("/config"), root + u'/' + share);
    };
    const qsizetype length = 214 - SingleInstance::lockPath(pathsIn(QString())).size();
    QString share = QStringLiteral("sftp:host=fs01.storage.example.org,user=");
    while (share.size() < length)
        share += QStringLiteral("reader.of.comics.");
    share.truncate(length);
    return pathsIn(share);
}

// Whether a text widget's text fits its width: none of its lines runs past its edge.
bool fitsItsWidth(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return edit->document()->idealWidth() <= edit->viewport()->width();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return (label->wordWrap() ? label->minimumSizeHint() : label->sizeHint()).width()
               <= label->contentsRect().width();
    return true;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

enum class Holder { AnotherProgram, HandedOn, AnotherUser, AFolder };

struct LongPathCase
{
    const char *name;
    Holder holder;
    SingleInstance::Result expected;
};

class LongLockPath : public ::testing::TestWithParam<LongPathCase>
{
protected:
    void TearDown() override
    {
        m_flock.reset();
        m_taker.reset();
        if (m_kept >= 0)
            ::close(m_kept);
    }

    // Puts the holder of the case in place, or what stands at the lock's name.
    void hold(Holder holder)
    {
        switch (holder) {
        case Holder::AnotherProgram:
            m_flock.emplace(lock);
            ASSERT_TRUE(m_flock->ready());
            return;
        case Holder::HandedOn: // its taker no longer has it open: nobody can be named
            m_kept = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(m_kept, 0);
            m_taker.emplace(lock, test::LockTaker::How{.exe = {}, .handedOn = m_kept});
            ASSERT_TRUE(m_taker->ready());
            return;
        case Holder::AnotherUser: // a lock file left open to others, taken by one of them
            ASSERT_TRUE(test::leaveOpenToOthers(lock, home.root()));
            m_taker.emplace(lock, test::LockTaker::How{.exe = {}, .handedOn = -1, .user = test::Nobody});
            ASSERT_TRUE(m_taker->ready());
            return;
        case Holder::AFolder:
            ASSERT_TRUE(QDir().mkpath(lock));
            return;
        }
    }

    test::TempHome home;
    AppPaths paths = longPaths(home.root());
    QString lock = SingleInstance::lockPath(paths);

private:
    std::optional<test::FlockHolder> m_flock;
    std::optional<test::LockTaker> m_taker;
    int m_kept = -1;
};

// However long the lock file's name, the alert that names it, or gives the command that removes
// it, stays within the free area of the screen it is on, its OK button too: the name and the
// command wrap, anywhere where they must. Selected and copied, each is whole, as it was given:
// the command copied with the keyboard runs as it is, and the message selected with the mouse
// from its first character to its last holds the name unbroken.
TEST_P(LongLockPath, TheAlertStaysOnTheScreenAndCopiesWhole)
{
    const LongPathCase c = GetParam();
    if (c.holder == Holder::AnotherUser && ::geteuid() != 0)
        GTEST_SKIP() << "a process of another user (nobody) takes root to make";
    ASSERT_GE(lock.size(), 205);
    ASSERT_LE(lock.size(), 215);
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    ASSERT_NO_FATAL_FAILURE(hold(c.holder));

    SingleInstance instance(paths);
    SingleInstance::Result result = SingleInstance::Result::Acquired;
    {
        // As the user sees it, to whom another user's processes are closed.
        std::optional<test::WithoutRights> asUser;
        if (c.holder == Holder::AnotherUser) {
            asUser.emplace(test::WithoutRights::ofAUser());
            ASSERT_TRUE(asUser->ok());
        }
        result = instance.acquire();
    }
    ASSERT_EQ(result, c.expected) << instance.message().toStdString();
    ASSERT_TRUE(instance.message().contains(lock) || instance.command().contains(lock))
        << "the alert names no path: " << instance.message().toStdString();

    QString copiedCommand, copiedMessage;
    const bool shown = tellAboutLockLookingAt(instance, [&](AlertSheet *alert) {
        const QRect available = alert->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(alert->frameGeometry()))
            << "the alert at " << rectText(alert->frameGeometry()).toStdString()
            << ", the screen's free area " << rectText(available).toStdString();
        auto *ok = alert->findChild<QPushButton *>(QStringLiteral("PushButton1"));
        if (ok) {
            const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            EXPECT_TRUE(ok->isVisible() && available.contains(button))
                << "OK at " << rectText(button).toStdString();
        } else {
            ADD_FAILURE() << "no OK button";
        }
        // Nothing is cut off at the alert's edge or at its own.
        for (QWidget *widget : alert->findChildren<QWidget *>()) {
            if (!widget->isVisible() || widget->parentWidget() != alert)
                continue;
            EXPECT_TRUE(alert->rect().contains(widget->geometry()))
                << widget->objectName().toStdString() << " at " << rectText(widget->geometry()).toStdString()
                << " in an alert of " << alert->width();
            EXPECT_TRUE(fitsItsWidth(widget)) << widget->objectName().toStdString() << " is cut off";
        }

        if (!instance.command().isEmpty()) {
            auto *command = alert->findChild<QWidget *>(QStringLiteral("Command"));
            if (command) {
                test::focusOn(command);
                QGuiApplication::clipboard()->clear();
                test::pressKey(Qt::Key_A, Qt::ControlModifier);
                test::pressKey(Qt::Key_C, Qt::ControlModifier);
                copiedCommand = QGuiApplication::clipboard()->text();
            } else {
                ADD_FAILURE() << "no command shown";
            }
        }
        if (auto *message = alert->findChild<QWidget *>(QStringLiteral("MessageText"))) {
            auto *area = qobject_cast<QAbstractScrollArea *>(message);
            QWidget *surface = area ? area->viewport() : message;
            const QRect text = surface->contentsRect();
            test::focusOn(message);
            QGuiApplication::clipboard()->clear();
            QTest::mousePress(surface, Qt::LeftButton, {}, text.topLeft() + QPoint(0, 2));
            QTest::mouseMove(surface, text.bottomRight());
            QTest::mouseRelease(surface, Qt::LeftButton, {}, text.bottomRight());
            test::pressKey(Qt::Key_C, Qt::ControlModifier);
            copiedMessage = QGuiApplication::clipboard()->text();
        } else {
            ADD_FAILURE() << "no message shown";
        }
        // Return still presses OK, wherever the focus is.
        test::pressKey(Qt::Key_Return);
        if (alert->isVisible()) {
            ADD_FAILURE() << "Return did not close the alert";
            alert->reject();
        }
    });
    ASSERT_TRUE(shown) << "no alert was shown";
    EXPECT_EQ(copiedCommand.toStdString(), instance.command().toStdString());
    EXPECT_EQ(copiedMessage.toStdString(), instance.message().toStdString());
}

using R = SingleInstance::Result;
INSTANTIATE_TEST_SUITE_P(
    , LongLockPath,
    ::testing::Values(LongPathCase{"HeldByAnotherProgram", Holder::AnotherProgram, R::HeldByOtherProgram},
                      LongPathCase{"HeldByAHolderThatCannotBeTold", Holder::HandedOn, R::HeldByAnother},
                      LongPathCase{"HeldByAnotherUsersProgram", Holder::AnotherUser, R::HeldByOtherUser},
                      LongPathCase{"AFolderInItsPlace", Holder::AFolder, R::Undecided}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
