#include "core/platform/AtomicFile.h"

#include "support/FailingSyscalls.h"
#include "support/OddFiles.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using namespace varnolt;
namespace Faults = varnolt::test::FailingSyscalls;
using Faults::Call;
using test::TempHome;

namespace {

const QByteArray OldContent = "{\\rtf1 old pull list}\n";
const QByteArray NewContent = QByteArray(4000, 'n') + "{\\rtf1 new pull list}\n";

// A dot and twelve letters and digits: what a temporary's name adds to what it takes of the
// file's name.
constexpr int TagLength = 13;
// The limit on a name of most Linux file systems (ext4, tmpfs, btrfs, xfs); the tests of long
// names need a folder that holds them.
constexpr int NameMax = 255;

bool holdsLongNames(const QString &folder)
{
    return ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX) >= NameMax;
}

// The names in a folder as the system has them: QDir leaves out a name that is not UTF-8.
QList<QByteArray> entriesIn(const QString &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names += name;
    }
    ::closedir(dir);
    return names;
}

QStringList filesIn(const QString &folder)
{
    QStringList names;
    for (const QByteArray &name : entriesIn(folder))
        names += QString::fromUtf8(name);
    names.sort();
    return names;
}

// What stands in a folder beside some names, each with its inode, held open so that the
// inode is not freed and given to an entry made later under the same name.
using Entries = QMap<QString, quint64>;

class Leftovers
{
public:
    Leftovers(const QString &folder, const QStringList &besides)
    {
        for (const QByteArray &name : entriesIn(folder)) {
            const int fd = ::open((QFile::encodeName(folder) + '/' + name).constData(),
                                  O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            struct stat st;
            if (besides.contains(QString::fromUtf8(name)) || fd < 0 || ::fstat(fd, &st) != 0) {
                if (fd >= 0)
                    ::close(fd);
                continue;
            }
            m_held.push_back(fd);
            entries.insert(QString::fromUtf8(name), st.st_ino);
        }
    }
    ~Leftovers()
    {
        for (const int fd : m_held)
            ::close(fd);
    }
    Leftovers(const Leftovers &) = delete;
    Leftovers &operator=(const Leftovers &) = delete;

    Entries entries;

private:
    std::vector<int> m_held;
};

// The end of a long name, where the tag is.
std::string shortly(const QString &name)
{
    return name.size() > 20 ? "\u2026" + name.right(20).toStdString() : name.toStdString();
}

std::string describe(const Entries &entries)
{
    std::string text;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        text += shortly(entry.key()) + " #" + std::to_string(entry.value()) + "; ";
    return text;
}

QByteArray repeated(const char *utf8, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += utf8;
    return bytes;
}

bool save(const QString &path, const QByteArray &content, QString *error)
{
    return AtomicFile::writeBytes(path, content, error, {}, AtomicFile::Links::FollowChosen);
}

// Runs a save of path in a child process that the nth call of that kind ends, as a kill
// would.
void killSaveAt(const QString &path, Call call, int nth)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Faults::exitAt(call, nth, 0);
        save(path, NewContent, nullptr);
        _exit(1);
    }
    int status = 0;
    ASSERT_TRUE(test::awaitExit(child, &status)) << "the child never ended";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the save ended before " << Faults::name(call) << " #" << nth;
}

// The two ways a chosen file is written: through a file without a name, or, where the folder
// makes none (FUSE, vfat), under a name of its own from the start.
struct SavePath
{
    const char *name;
    bool unnamedRefused;
};

const SavePath SavePaths[] = {{"Unnamed", false}, {"WithoutUnnamedFiles", true}};

struct LongName
{
    const char *name;
    QByteArray utf8;
};

// 255 bytes, a four-byte character across the byte where a cut to fit would fall.
const QByteArray LongestName = "a" + repeated("\U0001F600", 63) + "xy";

// A name and a temporary's tag pass 255 bytes from 243 bytes on; the multi-byte rows put a
// character across the byte where a cut to fit would fall.
const LongName LongNames[] = {
    {"Ascii200", QByteArray(196, 'p') + ".rtf"},
    {"Ascii243", QByteArray(239, 'p') + ".rtf"},
    {"Ascii250", QByteArray(246, 'p') + ".rtf"},
    {"Ascii255", QByteArray(251, 'p') + ".rtf"},
    {"TwoByteCharactersAtTheCut", "a" + repeated("\u00E9", 125) + ".rtf"},
    {"ThreeByteCharactersAtTheCut", repeated("\u20AC", 85)},
    {"FourByteCharactersAtTheCut", LongestName},
};

void PrintTo(const SavePath &path, std::ostream *out) { *out << path.name; }
void PrintTo(const LongName &name, std::ostream *out) { *out << name.name; }

class ChosenFileNames : public ::testing::TestWithParam<std::tuple<SavePath, LongName>>
{
protected:
    void SetUp() override { Faults::refuseUnnamedFiles(std::get<0>(GetParam()).unnamedRefused); }
    void TearDown() override { Faults::refuseUnnamedFiles(false); }
};

INSTANTIATE_TEST_SUITE_P(, ChosenFileNames,
                         ::testing::Combine(::testing::ValuesIn(SavePaths), ::testing::ValuesIn(LongNames)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// The first save of a long name links the finished file in at the name itself; every later
// one needs a temporary beside it, whose name must fit the folder too.
TEST_P(ChosenFileNames, ALongNameSavesAndSavesAgain)
{
    const QByteArray utf8 = std::get<1>(GetParam()).utf8;
    ASSERT_LE(utf8.size(), NameMax);
    const QString name = QString::fromUtf8(utf8);
    TempHome home;
    if (!holdsLongNames(home.root()))
        GTEST_SKIP() << "the temporary folder takes no names of 255 bytes";
    const QString folder = home.root() + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u'/' + name;

    QString error;
    ASSERT_TRUE(save(path, OldContent, &error)) << "first save: " << error.toStdString();
    EXPECT_EQ(home.read(path), OldContent);
    ASSERT_TRUE(save(path, NewContent, &error)) << "second save: " << error.toStdString();
    EXPECT_EQ(home.read(path), NewContent);
    ASSERT_TRUE(save(path, OldContent, &error)) << "third save: " << error.toStdString();
    EXPECT_EQ(home.read(path), OldContent);
    EXPECT_EQ(filesIn(folder), QStringList{name});
}

class LongNameKills : public ::testing::TestWithParam<SavePath>
{
protected:
    void SetUp() override { Faults::refuseUnnamedFiles(GetParam().unnamedRefused); }
    void TearDown() override { Faults::refuseUnnamedFiles(false); }
};

INSTANTIATE_TEST_SUITE_P(, LongNameKills, ::testing::ValuesIn(SavePaths),
                         [](const auto &info) { return std::string(info.param.name); });

// Killed at each step, a save of a long name leaves at most a temporary whose name is cut to
// fit; the next save of that name removes it, and never the leftover of a long name that
// shares all of what the cut keeps.
TEST_P(LongNameKills, TheNextSaveRemovesItsOwnLeftoverAndNeverASiblingsOne)
{
    // 255 bytes each, the same for their first 251.
    const QString first = QString::fromUtf8("a" + repeated("\u00E9", 125) + "A.rt");
    const QString second = QString::fromUtf8("a" + repeated("\u00E9", 125) + "B.rt");
    ASSERT_EQ(first.toUtf8().size(), NameMax);
    TempHome home;
    if (!holdsLongNames(home.root()))
        GTEST_SKIP() << "the temporary folder takes no names of 255 bytes";

    const QString counted = home.write(QStringLiteral("counted/") + first, OldContent);
    Faults::countOnly();
    QString error;
    const bool countedSave = save(counted, NewContent, &error);
    Faults::disarm();
    ASSERT_TRUE(countedSave) << error.toStdString();
    int steps[int(Call::Count)];
    for (int c = 0; c < int(Call::Count); ++c)
        steps[c] = Faults::calls(Call(c));
    ASSERT_GE(steps[int(Call::Rename)], 1);

    int leftovers = 0;
    int n = 0;
    for (int c = 0; c < int(Call::Count); ++c) {
        for (int nth = 1; nth <= steps[c]; ++nth) {
            const std::string step = std::string("killed at ") + Faults::name(Call(c)) + " #" + std::to_string(nth);
            const QString folder = home.root() + QStringLiteral("/case%1").arg(++n);
            const QString firstPath = home.write(folder + u'/' + first, OldContent);
            const QString secondPath = home.write(folder + u'/' + second, OldContent);
            const QStringList both = filesIn(folder);

            killSaveAt(firstPath, Call(c), nth);
            const Leftovers afterFirst(folder, both);
            const Entries &firstLeft = afterFirst.entries;
            killSaveAt(secondPath, Call(c), nth);
            const Leftovers afterBoth(folder, both);
            const Entries &bothLeft = afterBoth.entries;
            Entries secondLeft = bothLeft;
            for (auto left = firstLeft.cbegin(); left != firstLeft.cend(); ++left) {
                EXPECT_EQ(bothLeft.value(left.key()), left.value())
                    << step << ": the save of its sibling took " << shortly(left.key());
                secondLeft.remove(left.key());
            }
            leftovers += int(firstLeft.size());
            for (const QByteArray &raw : entriesIn(folder)) {
                const QString left = QString::fromUtf8(raw);
                if (both.contains(left))
                    continue;
                EXPECT_LE(raw.size(), NameMax) << step;
                EXPECT_TRUE(first.startsWith(left.chopped(TagLength)))
                    << step << ": " << left.toStdString() << " is not the name cut between characters";
            }

            ASSERT_TRUE(save(firstPath, NewContent, &error)) << step << ": " << error.toStdString();
            EXPECT_EQ(describe(Leftovers(folder, both).entries), describe(secondLeft))
                << step << ": the save of one name kept its own leftover or took its sibling's";
            ASSERT_TRUE(save(secondPath, NewContent, &error)) << step << ": " << error.toStdString();
            EXPECT_EQ(filesIn(folder), both) << step;
            EXPECT_TRUE(home.read(firstPath) == NewContent && home.read(secondPath) == NewContent) << step;
        }
    }
    EXPECT_GT(leftovers, 0) << "no kill left a temporary: the steps were not the save's";
}

// The limit on a name that a folder's file system reports, which is not always in bytes.
struct NameLimit
{
    const char *name;
    long reported;
    // The longest name, in bytes, that the folder takes.
    int takes;
    QByteArray fileName;
};

const NameLimit NameLimits[] = {
    // 255 UTF-16 units, reported as six bytes each.
    {"VfatReports1530", 1530, 255, QByteArray(251, 'v') + ".rtf"},
    {"Ecryptfs143", 143, 143, QByteArray(136, 'e') + ".rtf"},
    {"CannotTell", -1, 255, LongestName},
};

void PrintTo(const NameLimit &limit, std::ostream *out) { *out << limit.name; }

class ReportedNameLimits : public ::testing::TestWithParam<std::tuple<SavePath, NameLimit>>
{
protected:
    void SetUp() override { Faults::refuseUnnamedFiles(std::get<0>(GetParam()).unnamedRefused); }
    void TearDown() override
    {
        Faults::refuseUnnamedFiles(false);
        Faults::reportNameMax(0);
    }
};

INSTANTIATE_TEST_SUITE_P(, ReportedNameLimits,
                         ::testing::Combine(::testing::ValuesIn(SavePaths), ::testing::ValuesIn(NameLimits)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// A temporary's name fits what the folder takes, whatever its file system reports.
TEST_P(ReportedNameLimits, TheTemporarysNameFitsWhatTheFolderTakes)
{
    const NameLimit &limit = std::get<1>(GetParam());
    const QString name = QString::fromUtf8(limit.fileName);
    TempHome home;
    if (!holdsLongNames(home.root()))
        GTEST_SKIP() << "the temporary folder takes no names of 255 bytes";
    const QString folder = home.root() + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u'/' + name;
    Faults::reportNameMax(limit.reported);

    QString error;
    ASSERT_TRUE(save(path, OldContent, &error)) << "first save: " << error.toStdString();
    Faults::countOnly();
    const bool second = save(path, NewContent, &error);
    Faults::disarm();
    ASSERT_TRUE(second) << "second save: " << error.toStdString();
    EXPECT_TRUE(home.read(path) == NewContent);

    killSaveAt(path, Call::Rename, Faults::calls(Call::Rename));
    const QList<QByteArray> entries = entriesIn(folder);
    ASSERT_EQ(entries.size(), 2) << "a save killed at its last rename left no temporary";
    const QByteArray left = entries.at(entries.indexOf(limit.fileName) == 0 ? 1 : 0);
    EXPECT_LE(left.size(), limit.takes) << left.constData();
    EXPECT_TRUE(limit.fileName.startsWith(left.chopped(TagLength))) << left.constData();

    ASSERT_TRUE(save(path, OldContent, &error)) << "the save after a kill: " << error.toStdString();
    EXPECT_TRUE(home.read(path) == OldContent);
    EXPECT_EQ(filesIn(folder), QStringList{name});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::NewOnly) && file.write(bytes) == bytes.size();
}

// Where the folder makes no unnamed files the temporary's name is known before the save: the
// user, or another program, may have put something there. The save takes another name, and
// what stands there stays exactly as it was.
struct Obstacle
{
    const char *name;
    // Puts the thing at path; elsewhere is a folder outside the one saved into.
    std::function<bool(const QString &path, const QString &elsewhere)> make;
};

const Obstacle Obstacles[] = {
    {"Folder",
     [](const QString &path, const QString &) {
         return QDir().mkpath(path) && writeFile(path + QStringLiteral("/inside.txt"), "the user's\n");
     }},
    {"LinkToAFileElsewhere",
     [](const QString &path, const QString &elsewhere) {
         const QString notes = elsewhere + QStringLiteral("/notes.txt");
         return writeFile(notes, "the user's\n") && test::makeLink(notes, path);
     }},
    {"DanglingLink",
     [](const QString &path, const QString &elsewhere) {
         return test::makeLink(elsewhere + QStringLiteral("/not yet"), path);
     }},
    {"Fifo", [](const QString &path, const QString &) { return test::makeFifo(path); }},
};

void PrintTo(const Obstacle &obstacle, std::ostream *out) { *out << obstacle.name; }

// What an entry is, read without following a link or opening a FIFO: its kind, inode, mode,
// times, where a link leads, and what a folder or a file holds.
std::string snapshot(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return "nothing";
    std::string text = "mode " + std::to_string(st.st_mode) + ", inode " + std::to_string(st.st_ino) + ", changed "
                       + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + ", written "
                       + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t size = ::readlink(native.constData(), target, sizeof target);
        text += ", leads to " + std::string(target, size > 0 ? size_t(size) : 0);
    } else if (S_ISDIR(st.st_mode)) {
        for (const QString &name : filesIn(path))
            text += "; holds " + name.toStdString() + ": " + snapshot(path + u'/' + name);
    } else if (S_ISREG(st.st_mode)) {
        QFile file(path);
        text += ", holds " + (file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "?");
    }
    return text;
}

class ThingsAtTheTemporarysName : public ::testing::TestWithParam<std::tuple<Obstacle, LongName>>
{
protected:
    void SetUp() override { Faults::refuseUnnamedFiles(true); }
    void TearDown() override { Faults::refuseUnnamedFiles(false); }
};

INSTANTIATE_TEST_SUITE_P(, ThingsAtTheTemporarysName,
                         ::testing::Combine(::testing::ValuesIn(Obstacles),
                                            ::testing::Values(LongName{"Short", "pull.rtf"},
                                                              LongName{"Long", LongestName})),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// The name a save of path takes, learnt from what a save killed at its last rename leaves.
QString temporaryNameOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    Faults::countOnly();
    QString error;
    const bool saved = save(path, NewContent, &error);
    Faults::disarm();
    EXPECT_TRUE(saved) << "the save to count its steps: " << error.toStdString();
    const QStringList before = filesIn(folder);
    killSaveAt(path, Call::Rename, Faults::calls(Call::Rename));
    QStringList left = filesIn(folder);
    for (const QString &name : before)
        left.removeAll(name);
    EXPECT_EQ(left.size(), 1) << "a save killed at its last rename left no temporary";
    return left.value(0);
}

TEST_P(ThingsAtTheTemporarysName, TheSaveTakesAnotherNameAndLeavesTheThingAsItWas)
{
    const Obstacle &obstacle = std::get<0>(GetParam());
    const QString name = QString::fromUtf8(std::get<1>(GetParam()).utf8);
    TempHome home;
    if (!holdsLongNames(home.root()))
        GTEST_SKIP() << "the temporary folder takes no names of 255 bytes";
    const QString path = home.write(QStringLiteral("Documents/") + name, OldContent);
    const QString folder = QFileInfo(path).absolutePath();
    const QString elsewhere = home.root() + QStringLiteral("/Elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    const QString temporary = temporaryNameOf(path);
    ASSERT_FALSE(temporary.isEmpty());
    ASSERT_EQ(::unlink(QFile::encodeName(folder + u'/' + temporary).constData()), 0);
    ASSERT_TRUE(obstacle.make(folder + u'/' + temporary, elsewhere));
    const std::string thing = snapshot(folder + u'/' + temporary);
    const std::string outside = snapshot(elsewhere);
    QStringList expected{name, temporary};
    expected.sort();
    const auto check = [&](const char *when, const QByteArray &content) {
        EXPECT_TRUE(home.read(path) == content) << when;
        EXPECT_EQ(snapshot(folder + u'/' + temporary), thing)
            << when << ": what stood at the temporary's name changed";
        EXPECT_EQ(snapshot(elsewhere), outside) << when << ": a save wrote through a link";
        EXPECT_EQ(filesIn(folder), expected) << when;
    };

    QString error;
    Faults::countOnly();
    const bool first = save(path, NewContent, &error);
    Faults::disarm();
    const int renames = Faults::calls(Call::Rename);
    ASSERT_TRUE(first) << "first save: " << error.toStdString();
    check("first save", NewContent);
    ASSERT_TRUE(save(path, OldContent, &error)) << "second save: " << error.toStdString();
    check("second save", OldContent);

    // Killed before its rename, a save under the other name leaves what the next one removes.
    killSaveAt(path, Call::Rename, renames);
    EXPECT_EQ(filesIn(folder).size(), expected.size() + 1) << "the killed save left nothing";
    ASSERT_TRUE(save(path, NewContent, &error)) << "the save after a kill: " << error.toStdString();
    check("the save after a kill", NewContent);
}

// Something at every name a save derives from the file's name and folder: a save still goes
// through, under a name of its own.
TEST(ThingsAtEveryTemporaryName, ASaveStillGoesThroughUnderANameOfItsOwn)
{
    struct RefuseUnnamed
    {
        RefuseUnnamed() { Faults::refuseUnnamedFiles(true); }
        ~RefuseUnnamed() { Faults::refuseUnnamedFiles(false); }
    } refuse;
    TempHome home;
    const QString path = home.write(QStringLiteral("Documents/pull.rtf"), OldContent);
    const QString folder = QFileInfo(path).absolutePath();

    QSet<QString> taken;
    for (int i = 0; i < 8; ++i) {
        const QString temporary = temporaryNameOf(path);
        ASSERT_FALSE(temporary.isEmpty()) << "after " << i << " names were taken";
        EXPECT_FALSE(taken.contains(temporary)) << temporary.toStdString() << " was taken already";
        taken.insert(temporary);
        ASSERT_EQ(::unlink(QFile::encodeName(folder + u'/' + temporary).constData()), 0);
        ASSERT_TRUE(QDir().mkdir(folder + u'/' + temporary));
    }
    for (const QByteArray &content : {NewContent, OldContent}) {
        QString error;
        ASSERT_TRUE(save(path, content, &error)) << error.toStdString();
        EXPECT_TRUE(home.read(path) == content);
    }
    QStringList expected = taken.values();
    expected << QStringLiteral("pull.rtf");
    expected.sort();
    EXPECT_EQ(filesIn(folder), expected);
    for (const QString &temporary : taken)
        EXPECT_TRUE(QFileInfo(folder + u'/' + temporary).isDir()) << temporary.toStdString();
}

} // namespace
