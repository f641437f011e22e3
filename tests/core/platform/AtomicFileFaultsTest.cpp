#include "core/platform/AtomicFile.h"

#include "support/FailingSyscalls.h"
#include "support/SystemView.h"
#include "support/TempHome.h"
#include "support/TinyTmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;
namespace Faults = varnolt::test::FailingSyscalls;
using Faults::Call;
using test::TempHome;

namespace {

// Under the 16 KiB that Qt buffers, so the whole content reaches the disk in commit().
const QByteArray OldContent = QByteArray(3000, 'o') + "old settings\n";
const QByteArray NewContent = QByteArray(5000, 'n') + "new settings\n";

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The program's own files, and files the user chose (which are written in another way, see
// AtomicFile::Links), also where the file system makes no unnamed files.
struct WriteWay
{
    const char *name;
    AtomicFile::Links links;
    bool unnamedRefused;
};

class AtomicFileWrites : public ::testing::TestWithParam<WriteWay>
{
protected:
    void SetUp() override { Faults::refuseUnnamedFiles(GetParam().unnamedRefused); }
    void TearDown() override { Faults::refuseUnnamedFiles(false); }
};

INSTANTIATE_TEST_SUITE_P(, AtomicFileWrites,
                         ::testing::Values(WriteWay{"OwnFile", AtomicFile::Links::Refuse, false},
                                           WriteWay{"ChosenFile", AtomicFile::Links::FollowChosen, false},
                                           WriteWay{"ChosenFileWithoutUnnamedFiles",
                                                    AtomicFile::Links::FollowChosen, true}),
                         [](const auto &info) { return std::string(info.param.name); });

class AtomicFileKills : public ::testing::TestWithParam<AtomicFile::Links>
{
};

INSTANTIATE_TEST_SUITE_P(Links, AtomicFileKills,
                         ::testing::Values(AtomicFile::Links::Refuse, AtomicFile::Links::FollowChosen),
                         [](const auto &info) {
                             return info.param == AtomicFile::Links::Refuse ? "OwnFile" : "ChosenFile";
                         });

// ENOSPC and EIO at every step of a save: the old file survives every failure, a failure is
// never reported as success, and no temporary is left behind.
TEST_P(AtomicFileWrites, EveryFailedStepKeepsTheOldFileAndIsReported)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("Varnolt 1.5 Preferences"), OldContent);
    const QString folder = QFileInfo(path).absolutePath();

    Faults::countOnly();
    ASSERT_TRUE(AtomicFile::writeBytes(path, NewContent, nullptr, {}, GetParam().links));
    Faults::disarm();
    int steps[int(Call::Count)];
    for (int c = 0; c < int(Call::Count); ++c)
        steps[c] = Faults::calls(Call(c));
    ASSERT_GE(steps[int(Call::Write)], 1);
    ASSERT_GE(steps[int(Call::Sync)], 1);
    ASSERT_GE(steps[int(Call::Rename)], 1);

    int failuresSeen = 0;
    for (int c = 0; c < int(Call::Count); ++c) {
        for (int nth = 1; nth <= steps[c]; ++nth) {
            for (const int err : {ENOSPC, EIO}) {
                const std::string step = std::string(Faults::name(Call(c))) + " #"
                                         + std::to_string(nth) + (err == EIO ? " EIO" : " ENOSPC");
                home.write(path, OldContent);
                QString error;
                Faults::failAt(Call(c), nth, err);
                const bool saved = AtomicFile::writeBytes(path, NewContent, &error,
                                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                                          GetParam().links);
                const bool hit = Faults::hit();
                Faults::disarm();

                const QByteArray content = home.read(path);
                if (saved) {
                    EXPECT_EQ(content, NewContent) << step << ": success reported, content lost";
                } else {
                    ++failuresSeen;
                    EXPECT_EQ(content, OldContent) << step;
                    EXPECT_FALSE(error.isEmpty()) << step;
                }
                // Data that never reached the disk must not pass for a save.
                if (hit && (Call(c) == Call::Write || Call(c) == Call::Create)) {
                    EXPECT_FALSE(saved) << step;
                }
                EXPECT_EQ(filesIn(folder), QStringList{QFileInfo(path).fileName()}) << step;
            }
        }
    }
    EXPECT_GT(failuresSeen, 0);
}

// A save that is killed halfway cannot clean up after itself: nothing it wrote may then stand
// beside the user's file under a name of its own.
TEST_P(AtomicFileKills, AKilledSaveLeavesNothingBesideTheFile)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("pull.rtf"), OldContent);
    // The content goes to a file without a name until it is complete; a file system that
    // cannot make one gets a named temporary, which only a kill can leave behind.
    const int unnamed = ::open(QFile::encodeName(home.root()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed < 0)
        GTEST_SKIP() << "the file system makes no unnamed files";
    ::close(unnamed);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile::write(path, [&](QIODevice &device) {
            device.write(NewContent);
            static_cast<QFileDevice &>(device).flush();
            const char byte = 'w';
            (void)!::write(ready[1], &byte, 1);
            for (;;)
                ::pause();
            return true;
        }, nullptr, {}, GetParam());
        _exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the save never began writing";
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_TRUE(test::awaitExit(child, &status)) << "the child never ended";
    EXPECT_EQ(filesIn(QFileInfo(path).absolutePath()), QStringList{"pull.rtf"});
    EXPECT_EQ(home.read(path), OldContent);
}

// A save killed after its complete temporary got a name beside the file and before the
// rename: the next save of that name into the folder removes that temporary, and only while
// it is provably the one the killed save made (not a copy of it, not changed since), never
// for a save of another name.
TEST(AtomicFileFaults, TheNextSaveRemovesOnlyTheKilledSavesOwnTemporary)
{
    TempHome home;
    const auto files = [](const QString &folder) { return filesIn(folder); };
    const struct
    {
        const char *name;
        std::function<void(const QString &leftover)> change;
        const char *nextSave;
        bool removed;
    } cases[] = {
        {"left as it was", [](const QString &) {}, "pull.rtf", true},
        {"replaced by a copy of itself",
         [](const QString &leftover) {
             ASSERT_TRUE(QFile::copy(leftover, leftover + QStringLiteral("~")));
             ASSERT_EQ(::rename(QFile::encodeName(leftover + QStringLiteral("~")).constData(),
                                QFile::encodeName(leftover).constData()),
                       0);
         },
         "pull.rtf", false},
        {"written to since",
         [](const QString &leftover) {
             QFile file(leftover);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("more");
         },
         "pull.rtf", false},
        {"the next save is of another name", [](const QString &) {}, "other.rtf", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = home.write(QStringLiteral("case%1/pull.rtf").arg(++n), OldContent);
        const QString folder = QFileInfo(path).absolutePath();
        Faults::countOnly();
        ASSERT_TRUE(AtomicFile::writeBytes(path, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen));
        Faults::disarm();
        const int renames = Faults::calls(Call::Rename);
        home.write(path, OldContent);

        // Killed at the last rename: the temporary is complete and named.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Faults::exitAt(Call::Rename, renames, 0);
            AtomicFile::writeBytes(path, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen);
            _exit(1);
        }
        int status = 0;
        ASSERT_TRUE(test::awaitExit(child, &status)) << "the child never ended";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": not killed";
        QStringList left = files(folder);
        left.removeAll(QStringLiteral("pull.rtf"));
        if (left.size() != 1)
            GTEST_SKIP() << "the save left no named temporary to find here";
        const QString leftover = folder + u'/' + left.first();
        EXPECT_TRUE(home.read(leftover) == NewContent) << c.name << ": the temporary is not whole";
        EXPECT_TRUE(home.read(path) == OldContent) << c.name << ": the killed save replaced the file";

        c.change(leftover);
        ASSERT_TRUE(AtomicFile::writeBytes(folder + u'/' + QString::fromLatin1(c.nextSave), NewContent, nullptr,
                                           {}, AtomicFile::Links::FollowChosen));
        EXPECT_EQ(QFileInfo::exists(leftover), !c.removed)
            << c.name << ": " << left.first().toStdString() << (c.removed ? " was kept" : " was removed");
    }
}

// Where the folder makes no unnamed files (FUSE, vfat, some NFS) a save of a file the user
// chose writes under a name of its own: killed at any step, what it leaves beside the file is
// removed by the next save of that name into that folder, and nothing of the user's is, not
// even a file of the same shape.
TEST(AtomicFileFaults, WithoutUnnamedFilesTheNextSaveRemovesWhatAKilledSaveLeft)
{
    TempHome home;
    struct RefuseUnnamed
    {
        RefuseUnnamed() { Faults::refuseUnnamedFiles(true); }
        ~RefuseUnnamed() { Faults::refuseUnnamedFiles(false); }
    } refuse;
    const QStringList usersOwn = {"pull.rtf.abcdefghijkl", "pull.rtf.Xy12Zq", "pull.rtf.bak"};

    const QString counted = home.write(QStringLiteral("counted/pull.rtf"), OldContent);
    Faults::countOnly();
    ASSERT_TRUE(AtomicFile::writeBytes(counted, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen));
    Faults::disarm();
    int steps[int(Call::Count)];
    for (int c = 0; c < int(Call::Count); ++c)
        steps[c] = Faults::calls(Call(c));
    ASSERT_GE(steps[int(Call::Create)], 1);
    ASSERT_GE(steps[int(Call::Rename)], 1);

    int leftovers = 0;
    int n = 0;
    for (int c = 0; c < int(Call::Count); ++c) {
        for (int nth = 1; nth <= steps[c]; ++nth) {
            const std::string step = std::string("killed at ") + Faults::name(Call(c)) + " #" + std::to_string(nth);
            const QString path = home.write(QStringLiteral("case%1/pull.rtf").arg(++n), OldContent);
            const QString folder = QFileInfo(path).absolutePath();
            for (const QString &name : usersOwn)
                home.write(folder + u'/' + name, "the user's\n");

            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Faults::exitAt(Call(c), nth, 0);
                AtomicFile::writeBytes(path, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen);
                _exit(1);
            }
            int status = 0;
            ASSERT_TRUE(test::awaitExit(child, &status)) << "the child never ended";
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step << ": not killed";
            const QByteArray kept = home.read(path);
            EXPECT_TRUE(kept == OldContent || kept == NewContent) << step << ": the file is cut";
            if (filesIn(folder).size() > usersOwn.size() + 1)
                ++leftovers;

            ASSERT_TRUE(AtomicFile::writeBytes(path, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen))
                << step;
            QStringList expected = usersOwn;
            expected << QStringLiteral("pull.rtf");
            expected.sort();
            QStringList found = filesIn(folder);
            found.sort();
            EXPECT_EQ(found.join(u' ').toStdString(), expected.join(u' ').toStdString())
                << step << ": the next save left or took these";
            EXPECT_TRUE(home.read(path) == NewContent) << step;
            for (const QString &name : usersOwn)
                EXPECT_EQ(home.read(folder + u'/' + name), QByteArray("the user's\n")) << step;
        }
    }
    EXPECT_GT(leftovers, 0) << "no kill left anything beside the file: the steps were not the save's";

    // What a kill left stays where it is not the leftover of that save: copied into another
    // folder, or when the next save into its folder is of another name.
    const QString path = home.write(QStringLiteral("killed/pull.rtf"), OldContent);
    const QString folder = QFileInfo(path).absolutePath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Faults::exitAt(Call::Rename, steps[int(Call::Rename)], 0);
        AtomicFile::writeBytes(path, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen);
        _exit(1);
    }
    int status = 0;
    ASSERT_TRUE(test::awaitExit(child, &status)) << "the child never ended";
    QStringList left = filesIn(folder);
    left.removeAll(QStringLiteral("pull.rtf"));
    ASSERT_EQ(left.size(), 1) << "a kill before the last rename left no temporary";
    const QString elsewhere = home.write(QStringLiteral("elsewhere/pull.rtf"), OldContent);
    const QString copy = QFileInfo(elsewhere).absolutePath() + u'/' + left.first();
    ASSERT_TRUE(QFile::copy(folder + u'/' + left.first(), copy));
    ASSERT_TRUE(AtomicFile::writeBytes(elsewhere, NewContent, nullptr, {}, AtomicFile::Links::FollowChosen));
    EXPECT_TRUE(QFileInfo::exists(copy)) << "a copy in another folder was taken for a leftover";
    ASSERT_TRUE(AtomicFile::writeBytes(folder + QStringLiteral("/other.rtf"), NewContent, nullptr, {},
                                       AtomicFile::Links::FollowChosen));
    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + left.first())) << "a save of another name took it";
}

// A real full disk: a 64 KiB tmpfs in a mount namespace of a child process, so that nothing
// outside the test sees it. Skipped where mounting is not allowed.
TEST(AtomicFileFaults, FullTmpfsKeepsTheOldFile)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());

    enum Exit { Passed = 0, OldNotWritten = test::CannotMount + 1, FullDiskSaved, OldLost, StrayFile };
    const int status = test::runOnTinyTmpfs(mountPoint.path(), [&] {
        const QString path = mountPoint.filePath(QStringLiteral("Remembered Selections"));
        const QByteArray old = QByteArray(10 * 1024, 'o');
        if (!AtomicFile::writeBytes(path, old))
            return OldNotWritten;
        test::fillDisk(mountPoint.path());
        QString error;
        if (AtomicFile::writeBytes(path, QByteArray(12 * 1024, 'n'), &error) || error.isEmpty())
            return FullDiskSaved;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != old)
            return OldLost;
        if (filesIn(mountPoint.path()).size() != 2)
            return StrayFile;
        return Passed;
    });
    if (status == test::CannotMount)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, Passed)
        << "77 + 1: old file not written, + 2: full disk reported as saved, + 3: old file lost, "
           "+ 4: temporary left";
}

} // namespace
