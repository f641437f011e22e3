#include "core/updates/DataFileInstall.h"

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
#include <optional>
#include <tuple>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;
namespace Faults = varnolt::test::FailingSyscalls;
using Faults::Call;
using test::TempHome;

namespace {

// Under the 16 KiB that Qt buffers, so a list's bytes reach the disk only when it is saved.
const DataFileInstall::Lists OldLists{
    "Shipping This Week: March 9, 2005\n" + QByteArray(3000, 's') + "\n",
    "Shipping Next Week: March 16, 2005\n" + QByteArray(3000, 'e') + "\n"};
const DataFileInstall::Lists NewLists{
    "Shipping This Week: March 16, 2005\n" + QByteArray(5000, 'S') + "\n",
    "Shipping Next Week: March 23, 2005\n" + QByteArray(5000, 'E') + "\n"};

std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Which week's pair "Current Lists" holds.
enum class Pair { Old, New, Mixed };

std::string describe(Pair pair)
{
    return pair == Pair::Old ? "old pair" : pair == Pair::New ? "new pair" : "MIXED pair";
}

void PrintTo(Pair pair, std::ostream *out)
{
    *out << describe(pair);
}

// oldExpected: whether the old pair had a next-week list.
Pair pairIn(const AppPaths &paths, bool oldExpected)
{
    const auto shipping = contentOf(paths.shippingFile());
    const auto expected = contentOf(paths.expectedFile());
    if (shipping == OldLists.shippingData
        && (oldExpected ? expected == OldLists.expectedData
                        : !expected && !QFileInfo(paths.expectedFile()).isSymLink()))
        return Pair::Old;
    if (shipping == NewLists.shippingData && expected == NewLists.expectedData)
        return Pair::New;
    return Pair::Mixed;
}

using Install = std::function<bool(const AppPaths &, QString *)>;
struct InstallCase
{
    const char *name;
    Install install;
};

void PrintTo(const InstallCase &install, std::ostream *out)
{
    *out << install.name;
}

const InstallCase Installs[] = {
    {"download", [](const AppPaths &p, QString *e) { return DataFileInstall::installLists(p, NewLists, e); }},
    {"new week", [](const AppPaths &p, QString *e) { return DataFileInstall::installNewWeek(p, NewLists, e); }},
};

// Which old pair the install replaces: both lists, or this week's alone (no next-week list
// yet, so there is nothing to keep and put back).
enum class OldPair { Both, ThisWeekOnly };

void PrintTo(OldPair pair, std::ostream *out)
{
    *out << (pair == OldPair::Both ? "over both lists" : "over this week's list alone");
}

class DataFileInstallFaults : public ::testing::TestWithParam<std::tuple<InstallCase, OldPair>>
{
protected:
    void SetUp() override { ASSERT_TRUE(paths.createFolders()); }

    static bool install(const AppPaths &paths, QString *error)
    {
        return std::get<InstallCase>(GetParam()).install(paths, error);
    }
    static bool oldExpected() { return std::get<OldPair>(GetParam()) == OldPair::Both; }
    Pair currentPair() const { return pairIn(paths, oldExpected()); }

    void putOldPair() const
    {
        QDir(paths.currentListsFolder()).removeRecursively();
        QDir(paths.archivedListsFolder()).removeRecursively();
        ASSERT_TRUE(paths.createFolders());
        home.write(paths.shippingFile(), OldLists.shippingData);
        if (oldExpected())
            home.write(paths.expectedFile(), OldLists.expectedData);
    }

    // The system calls of one install that goes through, by kind.
    std::array<int, size_t(Call::Count)> stepsOfAnInstall() const
    {
        putOldPair();
        Faults::countOnly();
        QString error;
        const bool installed = install(paths, &error);
        Faults::disarm();
        EXPECT_TRUE(installed) << error.toStdString();
        std::array<int, size_t(Call::Count)> steps{};
        for (size_t c = 0; c < steps.size(); ++c)
            steps[c] = Faults::calls(Call(c));
        EXPECT_GE(steps[size_t(Call::Rename)], 2);
        return steps;
    }

    // Nothing but the lists of one pair is left in "Current Lists"; an archive, when there is
    // one, is the old week whole.
    void expectNoLeftovers(const std::string &step) const
    {
        const QStringList lists = currentPair() == Pair::Old && !oldExpected()
                                      ? QStringList{QStringLiteral("shipping.txt")}
                                      : QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")};
        EXPECT_EQ(filesIn(paths.currentListsFolder()), lists) << step;
        for (const QString &name : filesIn(paths.archivedListsFolder()))
            EXPECT_EQ(contentOf(paths.archivedListsFolder() + u'/' + name), OldLists.shippingData)
                << step << ": archive " << name.toStdString();
    }

    TempHome home;
    AppPaths paths = home.paths();
};

// ENOSPC and EIO at every step of an install: a failure keeps both old lists and says the lists
// were not installed; success means both new lists are whole.
TEST_P(DataFileInstallFaults, EveryFailedStepKeepsBothOldListsAndIsReported)
{
    const auto steps = stepsOfAnInstall();
    int failures = 0;
    for (int c = 0; c < int(Call::Count); ++c) {
        for (int nth = 1; nth <= steps[size_t(c)]; ++nth) {
            for (const int err : {ENOSPC, EIO}) {
                const std::string step = std::string(Faults::name(Call(c))) + " #" + std::to_string(nth)
                                         + (err == EIO ? " EIO" : " ENOSPC");
                putOldPair();
                QString error;
                Faults::failAt(Call(c), nth, err);
                const bool installed = install(paths, &error);
                const bool hit = Faults::hit();
                Faults::disarm();

                const Pair pair = currentPair();
                if (installed) {
                    EXPECT_EQ(pair, Pair::New) << step << ": success reported with a " << describe(pair);
                } else {
                    ++failures;
                    EXPECT_EQ(pair, Pair::Old) << step << ": failure left a " << describe(pair);
                    EXPECT_FALSE(error.isEmpty()) << step;
                }
                // Lists that never reached the disk are not installed.
                if (hit && (Call(c) == Call::Write || Call(c) == Call::Create)) {
                    EXPECT_FALSE(installed) << step << ": a failed " << Faults::name(Call(c))
                                            << " was reported as installed";
                }
                expectNoLeftovers(step);
            }
        }
    }
    EXPECT_GT(failures, 0);
}

// A rename fails and from then on the disk is full: putting the old next-week list back must
// not need new space, so the pair is the old one at once.
TEST_P(DataFileInstallFaults, AFailedRenameOnAFullDiskStillLeavesTheOldPair)
{
    const auto steps = stepsOfAnInstall();
    for (int nth = 1; nth <= steps[size_t(Call::Rename)]; ++nth) {
        const std::string step = "rename #" + std::to_string(nth) + " EIO, then a full disk";
        putOldPair();
        QString error;
        Faults::failAt(Call::Rename, nth, EIO);
        Faults::thenFailEvery(Call::Create, ENOSPC);
        Faults::thenFailEvery(Call::Write, ENOSPC);
        Faults::thenFailEvery(Call::Sync, ENOSPC);
        const bool installed = install(paths, &error);
        Faults::disarm();

        const Pair pair = currentPair();
        EXPECT_EQ(pair, installed ? Pair::New : Pair::Old)
            << step << ": " << (installed ? "installed" : "not installed") << " with a "
            << describe(pair) << " (" << error.toStdString() << ")";
    }
}

// A rename fails and so does every rename after it (the disk is going): the lists may be left
// mixed for the moment, the user is told, and the next check puts them in order.
TEST_P(DataFileInstallFaults, WhatEvenThePutBackCouldNotDoTheNextCheckFinishes)
{
    const auto steps = stepsOfAnInstall();
    for (int nth = 1; nth <= steps[size_t(Call::Rename)]; ++nth) {
        const std::string step = "every rename from #" + std::to_string(nth) + " EIO";
        putOldPair();
        QString error;
        Faults::failAt(Call::Rename, nth, EIO);
        Faults::thenFailEvery(Call::Rename, EIO);
        const bool installed = install(paths, &error);
        Faults::disarm();
        EXPECT_FALSE(installed) << step;
        EXPECT_FALSE(error.isEmpty()) << step;

        QString repairError;
        EXPECT_TRUE(DataFileInstall::repairInterruptedInstall(paths, &repairError))
            << step << ": " << repairError.toStdString();
        EXPECT_NE(currentPair(), Pair::Mixed) << step << ": after the repair";
        expectNoLeftovers(step);
    }
}

// The program killed at any step of an install: the next start or check finds one week's pair.
TEST_P(DataFileInstallFaults, AKillAtAnyStepLeavesOnePairForTheNextStart)
{
    const auto steps = stepsOfAnInstall();
    int killed = 0;
    for (int c = 0; c < int(Call::Count); ++c) {
        for (int nth = 1; nth <= steps[size_t(c)]; ++nth) {
            const std::string step = "killed at " + std::string(Faults::name(Call(c))) + " #"
                                     + std::to_string(nth);
            putOldPair();
            enum { Killed = 0, Finished = 1 };
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Faults::exitAt(Call(c), nth, Killed);
                install(paths, nullptr);
                _exit(Finished);
            }
            int status = 0;
            ASSERT_TRUE(test::awaitExit(child, &status)) << step << ": the install never ended";
            ASSERT_TRUE(WIFEXITED(status)) << step;
            if (WEXITSTATUS(status) == Killed)
                ++killed;

            // What the next start does before it reads anything.
            paths.removeStrayTemporaries();
            QString error;
            EXPECT_TRUE(DataFileInstall::repairInterruptedInstall(paths, &error))
                << step << ": " << error.toStdString();
            const Pair pair = currentPair();
            EXPECT_NE(pair, Pair::Mixed) << step;
            expectNoLeftovers(step);
        }
    }
    EXPECT_GT(killed, 0);
}

INSTANTIATE_TEST_SUITE_P(Installs, DataFileInstallFaults,
                         ::testing::Combine(::testing::ValuesIn(Installs),
                                            ::testing::Values(OldPair::Both, OldPair::ThisWeekOnly)),
                         [](const auto &info) {
                             const bool download = std::string(std::get<InstallCase>(info.param).name) == "download";
                             const bool both = std::get<OldPair>(info.param) == OldPair::Both;
                             return std::string(download ? "Download" : "NewWeek")
                                    + (both ? "OverBothLists" : "OverThisWeeksListAlone");
                         });

// A real full disk: a 64 KiB tmpfs as the data folder, in a mount namespace of a child process
// so that nothing outside the test sees it. Skipped where mounting is not allowed.
TEST(DataFileInstallFullDisk, NeitherTheFirstDownloadNorAnUpdateLeavesEmptyLists)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());

    enum Exit {
        Passed = 0,
        Setup = test::CannotMount + 1,
        FirstDownloadReported, // a download onto a full disk reported as installed
        FirstDownloadLeftFiles,
        UpdateReported,
        OldPairLost,
        Leftovers,
    };
    const int status = test::runOnTinyTmpfs(mountPoint.path(), [&] {
        const AppPaths paths(mountPoint.filePath(QStringLiteral("config")), mountPoint.path());
        if (!paths.createFolders())
            return Setup;
        // Fill the disk but for a few pages.
        test::fillDisk(mountPoint.path());
        // Under Qt's buffer, so nothing reaches the disk before the save is completed.
        const DataFileInstall::Lists &big = NewLists;

        QString error;
        if (DataFileInstall::installLists(paths, big, &error) || error.isEmpty())
            return FirstDownloadReported;
        if (!filesIn(paths.currentListsFolder()).isEmpty())
            return FirstDownloadLeftFiles;

        // Room for the old pair, then full again.
        ::truncate(QFile::encodeName(mountPoint.filePath(QStringLiteral("filler"))).constData(), 0);
        if (!DataFileInstall::installLists(paths, OldLists))
            return Setup;
        test::fillDisk(mountPoint.path());
        error.clear();
        if (DataFileInstall::installLists(paths, big, &error) || error.isEmpty())
            return UpdateReported;
        if (contentOf(paths.shippingFile()) != OldLists.shippingData
            || contentOf(paths.expectedFile()) != OldLists.expectedData)
            return OldPairLost;
        if (filesIn(paths.currentListsFolder())
            != QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")})
            return Leftovers;
        return Passed;
    });
    if (status == test::CannotMount)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, Passed)
        << "77 + 1: setup failed, + 2: the first download on a full disk was reported as "
           "installed, + 3: it left files, + 4: an update on a full disk was reported as "
           "installed, + 5: the old pair was lost, + 6: files left beside the lists";
}

} // namespace
