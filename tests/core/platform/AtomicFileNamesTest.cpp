#include "core/platform/AtomicFile.h"

#include "support/FailingSyscalls.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <dirent.h>
#include <fcntl.h>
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
// The limit on a name of the folders the tests write in (ext4, tmpfs, btrfs, xfs).
constexpr int NameMax = 255;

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
    ASSERT_EQ(::waitpid(child, &status, 0), child);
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

// A name and a temporary's tag pass 255 bytes from 243 bytes on; the multi-byte rows put a
// character across the byte where a cut to fit would fall.
const LongName LongNames[] = {
    {"Ascii200", QByteArray(196, 'p') + ".rtf"},
    {"Ascii243", QByteArray(239, 'p') + ".rtf"},
    {"Ascii250", QByteArray(246, 'p') + ".rtf"},
    {"Ascii255", QByteArray(251, 'p') + ".rtf"},
    {"TwoByteCharactersAtTheCut", "a" + repeated("\u00E9", 125) + ".rtf"},
    {"ThreeByteCharactersAtTheCut", repeated("\u20AC", 85)},
    {"FourByteCharactersAtTheCut", "a" + repeated("\U0001F600", 63) + "xy"},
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

} // namespace
