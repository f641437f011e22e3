/*
 * Tests, each in a folder of its own from TempHome, check how text files are split into lines and
 * decoded, how leading numbers become doubles, whole numbers and cents, where AppPaths puts its
 * folders and which leftover temporaries it removes, and how AtomicFile writes. A write either
 * replaces the whole file or leaves it as it was, and it does not write through a link unless the
 * caller allows that. Reads turn away FIFOs, devices, missing files and files over the size cap,
 * and leave the caller's output untouched when they fail.
 */
#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/TextFile.h"
#include "core/platform/Val.h"

#include "support/OddFiles.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

TEST(TextFileLines, LineEndsAndEncodings)
{
    const QStringList expected{"one", "", "two"};
    EXPECT_EQ(TextFile::splitLines("one\n\ntwo\n"), expected);
    EXPECT_EQ(TextFile::splitLines("one\r\n\r\ntwo\r\n"), expected);
    EXPECT_EQ(TextFile::splitLines("one\r\rtwo\r"), expected);
    // The "\n" ends "one", then "\r\n" ends an empty line. The last line has no end of its own and
    // still counts, so mixed ends give the same three lines as the uniform inputs above.
    EXPECT_EQ(TextFile::splitLines("one\n\r\ntwo"), expected) << "mixed ends, no final end";
    EXPECT_EQ(TextFile::splitLines("\xEF\xBB\xBFone"), QStringList{"one"}) << "BOM dropped";
    // Empty input gives no lines at all, while a lone line end gives one empty line: a final end
    // never adds a line after it.
    EXPECT_EQ(TextFile::splitLines(""), QStringList{});
    EXPECT_EQ(TextFile::splitLines("\n"), QStringList{""});
    EXPECT_EQ(TextFile::splitLines("caf\xC3\xA9"), QStringList{QStringLiteral("caf\u00e9")});
    // 0xE9 cannot begin valid UTF-8 here, so the line falls back to Latin-1, where 0xE9 is U+00E9.
    EXPECT_EQ(TextFile::splitLines("caf\xE9"), QStringList{QStringLiteral("caf\u00e9")})
        << "invalid UTF-8 is read as Latin-1";
}

// One byte that is not UTF-8 turns only its own line to Latin-1.
TEST(TextFileLines, EachLineIsDecodedOnItsOwn)
{
    // The middle line's 0xEF followed by "v" is not valid UTF-8, so only that line is read as
    // Latin-1. The lines around it are still decoded as UTF-8.
    const QByteArray mixed = "Caf\xC3\xA9 Tales #2\r\nna\xEFve\rD\xC3\xA9j\xC3\xA0 Vu\n";
    const QStringList expected{QStringLiteral("Caf\u00E9 Tales #2"), QStringLiteral("na\u00EFve"),
                               QStringLiteral("D\u00E9j\u00E0 Vu")};
    EXPECT_EQ(TextFile::splitLines(mixed), expected);
    // decode applies the same per-line choice, but it keeps every "\r\n", "\r" and "\n" where it
    // stands.
    EXPECT_EQ(TextFile::decode(mixed),
              QStringLiteral("Caf\u00E9 Tales #2\r\nna\u00EFve\rD\u00E9j\u00E0 Vu\n"));
}

TEST(TextFileLines, ExactlyOneByteOrderMarkIsDropped)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    EXPECT_EQ(TextFile::splitLines(bom + "one"), QStringList{"one"});
    // Only the first mark is dropped. The second mark's bytes decode as UTF-8 to U+FEFF and stay
    // at the start of the line.
    EXPECT_EQ(TextFile::splitLines(bom + bom + "one"), QStringList{QStringLiteral("\uFEFFone")});
    EXPECT_EQ(TextFile::splitLines(bom + "caf\xE9"), QStringList{QStringLiteral("caf\u00E9")})
        << "with a Latin-1 line";
    // The 0xE9 makes the second line Latin-1, so the mark's three bytes become the three Latin-1
    // characters U+00EF U+00BB U+00BF instead of being dropped.
    EXPECT_EQ(TextFile::splitLines("one\n" + bom + "two\xE9"),
              QStringList({"one", QStringLiteral("\u00EF\u00BB\u00BFtwo\u00E9")}))
        << "a mark inside a Latin-1 line is Latin-1 too";
}

TEST(TextFileLines, MissingFileOrFolderFailsAndLeavesTheOutputAlone)
{
    TempHome home;
    QStringList lines{"kept"};
    QString error;
    EXPECT_FALSE(TextFile::readLines(home.root() + QStringLiteral("/nothing"), &lines, &error));
    EXPECT_FALSE(error.isEmpty());
    // The error pointer may be left out. A folder's path fails like a missing file, and `lines`
    // keeps its "kept" through both failures.
    EXPECT_FALSE(TextFile::readLines(home.root(), &lines));
    EXPECT_EQ(lines, QStringList{"kept"});
}

struct ValCase
{
    const char *text;
    double value;
    qint64 cents;
};

TEST(Val, LeadingNumberOrZero)
{
    // Only the leading number counts. "5," reads 5, "1.2.3" reads 1.2, and "2.995" rounds to 300
    // cents. Text with no number reads as 0.
    const ValCase cases[] = {
        {"", 0, 0},          {"abc", 0, 0},        {"5,", 5, 500},       {"8.25", 8.25, 825},
        {"3.99", 3.99, 399}, {" 10", 10, 1000},    {"-40", -40, -4000},  {"2.995", 2.995, 300},
        {".5", 0.5, 50},     {"12abc", 12, 1200},  {"1.2.3", 1.2, 120},  {"+7", 7, 700},
    };
    for (const ValCase &c : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(ValCents(QString::fromLatin1(c.text)), c.cents) << c.text;
    }
    // This is compared with EXPECT_EQ, so the double must match exactly, with no tolerance.
    EXPECT_EQ(Val(u"8.25") / 100 + 1, 1.0825);
}

TEST(Val, WholeNumbersInRangeOrTheFallback)
{
    struct Case
    {
        const char *text;
        int expected;
    };
    const QByteArray manyNines(400, '9');
    // The fraction is cut off, so 7.99 gives 7. Values above 7, and numbers too large to hold
    // (including 400 nines), give the fallback -1. Text with no number gives 0, which lies in the
    // range, not the fallback.
    const Case cases[] = {{"0", 0},   {"7", 7},  {"2.7", 2},         {"-1", -1},
                          {"8", -1},  {"", 0},   {"99999999999", -1}, {"-99999999999", -1},
                          {"abc", 0}, {"7.99", 7}, {manyNines.constData(), -1}};
    for (const Case &c : cases)
        EXPECT_EQ(ValInt(QString::fromLatin1(c.text), 0, 7, -1), c.expected) << c.text;
}

TEST(Val, CentsReadEveryDigitAndPricesStayInRange)
{
    struct Case
    {
        const char *text;
        qint64 cents;
        qint64 price;
    };
    // ValCents keeps every digit, as the 17-digit cents value shows, and stops at ValCentsLimit
    // for 16 whole digits. PriceCents also turns negatives into 0 and caps anything from
    // 1000000.00 up at MaxPriceCents. The third decimal rounds half up: 12.345 gives 1235, 4.994
    // gives 499.
    const Case cases[] = {
        {"3.99", 399, 399},
        {"000000000000000000000002.50", 250, 250}, // leading zeros carry nothing
        {"999999999999999.99", 99'999'999'999'999'999, MaxPriceCents},
        {"1234567890123456.00", ValCentsLimit, MaxPriceCents}, // 16 digits: held, not cut
        {"-1", -100, 0},
        {"-0.01", -1, 0},
        {"PI", 0, 0},
        {"1000000.00", 100'000'000, MaxPriceCents},
        {"1000000.01", 100'000'001, MaxPriceCents},
        {" \t+12.345x", 1235, 1235},                 // blanks, sign, a third digit rounds
        {"4.994", 499, 499},
        {"\xB2.50", 0, 0},                           // a superscript two is no digit
        {"", 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ValCents(QString::fromLatin1(c.text)), c.cents) << c.text;
        EXPECT_EQ(PriceCents(QString::fromLatin1(c.text)), c.price) << c.text;
    }
}

// What a kill between naming a temporary and the rename leaves is removed at the next start;
// the files themselves and everything that only looks similar stay.
TEST(AppPathsFolders, StrayTemporariesOfOwnFilesAreRemoved)
{
    TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_TRUE(paths.createFolders());
    // Each stray is one of the program's own file names plus a dot and six letters or digits. Each
    // kept entry breaks one of those rules, lies outside the program's folders, or carries a
    // suffix that is not exactly that.
    const QStringList strays = {
        paths.prefsFile() + QStringLiteral(".aB3xYz"),
        paths.favoritesFile() + QStringLiteral(".Qw12Er"),
        paths.dataFolder() + QStringLiteral("/Varnolt Calendar.ics.000000"),
        paths.shippingFile() + QStringLiteral(".zzzzzz"),
        paths.archivedListsFolder() + QStringLiteral("/2004-05-05.txt.Ab12Cd"),
        paths.rememberedSelectionsFile() + QStringLiteral(".lsquLS"),
    };
    const QStringList kept = {
        paths.prefsFile(),
        paths.favoritesFile(),
        paths.favoritesFile() + QStringLiteral(".bak"),     // not six characters
        paths.favoritesFile() + QStringLiteral(".ab-123"),  // not letters and digits
        paths.dataFolder() + QStringLiteral("/notes.txt.ABCDEF"), // not one of ours
        paths.archivedListsFolder() + QStringLiteral("/2004-05-05.txt"),
        paths.archivedListsFolder() + QStringLiteral("/May 5.txt.Ab12Cd"),
        paths.shippingFile() + QStringLiteral(".AbCdEf.x"),
        home.root() + QStringLiteral("/Comic Favorites.Qw12Er"), // outside our folders
    };
    for (const QString &path : strays + kept)
        home.write(path, "x");
    // A folder with a stray's name is not a file the program wrote.
    ASSERT_TRUE(QDir().mkpath(paths.expectedFile() + QStringLiteral(".Abcdef")));

    // The return value counts only the files removed. The folder with a stray's name is not
    // counted and stays a folder.
    EXPECT_EQ(paths.removeStrayTemporaries(), int(strays.size()));
    for (const QString &path : strays)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(paths.expectedFile() + QStringLiteral(".Abcdef")).isDir());
    // A second pass finds nothing left, so the removal is repeatable with no effect.
    EXPECT_EQ(paths.removeStrayTemporaries(), 0);
}

TEST(AppPathsFolders, EveryLevelCreatedAndExistingFilesLeftAlone)
{
    TempHome home;
    const AppPaths paths = home.paths();
    ASSERT_TRUE(paths.createFolders());
    for (const QString &folder : {paths.prefsFolder(), paths.dataFolder(), paths.currentListsFolder(),
                                  paths.archivedListsFolder(), paths.tempDataFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(paths.prefsFolder().endsWith(QStringLiteral("/config/Brackmoor Stuff/Varnolt")));
    EXPECT_TRUE(paths.dataFolder().endsWith(
        QStringLiteral("/data/Brackmoor Stuff/Varnolt/Varnolt Data")));
    EXPECT_TRUE(paths.shippingFile().endsWith(QStringLiteral("/Current Lists/shipping.txt")));
    EXPECT_TRUE(paths.rememberedSelectionsFile().endsWith(
        QStringLiteral("/Temp Data/Remembered Selections")));

    home.write(paths.favoritesFile(), "spider\n");
    // Calling createFolders again over existing folders succeeds and leaves the file's bytes
    // unchanged.
    ASSERT_TRUE(paths.createFolders());
    EXPECT_EQ(home.read(paths.favoritesFile()), QByteArray("spider\n"));
}

TEST(AppPathsFolders, StandardLocationsFollowTheUsersHome)
{
    TempHome home;
    qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("/cfg")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.root() + QStringLiteral("/share")).toUtf8());
    const AppPaths paths = AppPaths::standard();
    // The variables are unset before createFolders runs, yet the folders land under them. This
    // shows that standard() reads the environment when it is called, not later.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(paths.createFolders());
    EXPECT_TRUE(QFileInfo(home.root() + QStringLiteral("/cfg/Brackmoor Stuff/Varnolt")).isDir());
    EXPECT_TRUE(QFileInfo(home.root()
                          + QStringLiteral("/share/Brackmoor Stuff/Varnolt/Varnolt Data/Temp Data"))
                    .isDir());
}

TEST(AppPathsFolders, ArchiveRowNamesCannotLeaveTheArchiveFolder)
{
    const AppPaths paths(QStringLiteral("/c"), QStringLiteral("/d"));
    EXPECT_TRUE(paths.archivedListFile(QStringLiteral("2004-05-05"))
                    .endsWith(QStringLiteral("/Archived Lists/2004-05-05.txt")));
    // Each of these names is refused with an empty path: empty, parent steps, either slash, or a
    // leading dot. None can lead out of "Archived Lists" or hide a file there.
    for (const char *bad : {"", "../../x", "a/b", "..", ".hidden", "a\\b"})
        EXPECT_TRUE(paths.archivedListFile(QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST(AtomicFileWrite, ReplacesWholeOrNotAtAll)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("list"), "old\n");
    // writeLines ends every line with "\n", the last one included.
    ASSERT_TRUE(AtomicFile::writeLines(path, {"a", "b"}));
    EXPECT_EQ(home.read(path), QByteArray("a\nb\n"));

    QString error;
    // The writer returning false aborts the write. The "partial" bytes never reach the file, and
    // the error names the file.
    EXPECT_FALSE(AtomicFile::write(
        path, [](QIODevice &d) { d.write("partial"); return false; }, &error));
    EXPECT_EQ(home.read(path), QByteArray("a\nb\n"));
    EXPECT_TRUE(error.contains(QStringLiteral("list"))) << error.toStdString();

    EXPECT_FALSE(AtomicFile::writeBytes(home.root() + QStringLiteral("/no/such/folder/f"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed writes leave only "list" in the folder: no temporary survives either a writer's
    // refusal or a missing folder.
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files), QStringList{"list"}) << "no temporary left";
}

TEST(AtomicFileWrite, NeverWritesThroughALink)
{
    TempHome home;
    const QString outside = home.write(QStringLiteral("elsewhere/kept"), "theirs\n");
    const QString nowhere = home.root() + QStringLiteral("/elsewhere/new");
    // The link is tried once toward an existing file and once toward a name that does not exist.
    // Both writes must fail without changing or creating the target.
    for (const QString &target : {outside, nowhere}) {
        const QString link = home.root() + QStringLiteral("/data/Comic Favorites");
        // This clears the previous pass's link so that makeLink can place the new one.
        QFile::remove(link);
        ASSERT_TRUE(test::makeLink(target, link));
        QString error;
        EXPECT_FALSE(AtomicFile::writeBytes(link, "ours\n", &error)) << target.toStdString();
        EXPECT_TRUE(error.contains(u"link"_qs)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    EXPECT_EQ(home.read(outside), QByteArray("theirs\n"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A file the user picked (a pull list, an export) is theirs: a link there is written where it
// leads, and stays a link.
TEST(AtomicFileWrite, WritesWhereALinkTheUserPickedLeads)
{
    TempHome home;
    const QString kept = home.write(QStringLiteral("Documents/pull.rtf"), "old\n");
    const QString link = home.root() + QStringLiteral("/Desktop/pull.rtf");
    QDir().mkpath(home.root() + QStringLiteral("/Desktop"));
    ASSERT_TRUE(test::makeLink(kept, link));
    QString error;
    // With FollowChosen the bytes replace the target's content, and the link itself stays in
    // place.
    EXPECT_TRUE(AtomicFile::writeBytes(link, "new\n", &error, {}, AtomicFile::Links::FollowChosen))
        << error.toStdString();
    EXPECT_EQ(home.read(kept), QByteArray("new\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A FIFO at a file's name hung the reader in its open until something wrote to it.
TEST(OddEntries, AFifoAtAListsNameIsRefusedWithoutWaiting)
{
    TempHome home;
    const QString fifo = home.root() + QStringLiteral("/shipping.txt");
    ASSERT_TRUE(test::makeFifo(fifo));
    QString error;
    bool read = true;
    // The read is bounded by SystemViewBoundMs, so an open that blocks on the FIFO fails the test
    // instead of hanging it.
    EXPECT_TRUE(test::endsWithin(test::SystemViewBoundMs, [&] {
        read = TextFile::forEachRawLine(fifo, [](QByteArrayView) {}, &error);
    }, fifo)) << "the reader waited on the FIFO";
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.contains(u"not a regular file"_qs)) << error.toStdString();
}

TEST(OddEntries, ADeviceOrAFileOverTheCapIsRefused)
{
    TempHome home;
    const QString zero = home.root() + QStringLiteral("/zero");
    const QString huge = home.root() + QStringLiteral("/huge");
    ASSERT_TRUE(test::makeLink(QStringLiteral("/dev/zero"), zero));
    // A sparse file one byte over TextFile::MaxBytes is enough to trip the cap without using the
    // disk space.
    ASSERT_TRUE(test::makeSparseFile(huge, TextFile::MaxBytes + 1));
    const QString fits = home.write(QStringLiteral("fits"), "a\nb\n");
    const QString link = home.root() + QStringLiteral("/link");
    ASSERT_TRUE(test::makeLink(fits, link));

    const struct
    {
        QString path;
        const char *why;
    } cases[] = {{zero, "not a regular file"}, {huge, "too large"},
                 {home.root() + QStringLiteral("/gone"), "does not exist"}};
    // Both readLines and forEachLine must refuse each case and give an error naming the reason.
    // The list keeps "untouched", and the callback never runs.
    for (const auto &c : cases) {
        QStringList lines{"untouched"};
        QString error;
        EXPECT_FALSE(TextFile::readLines(c.path, &lines, &error)) << c.why;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.why))) << error.toStdString();
        EXPECT_EQ(lines, QStringList{"untouched"});
        int seen = 0;
        EXPECT_FALSE(TextFile::forEachLine(c.path, [&](QStringView) { ++seen; }, &error)) << c.why;
        EXPECT_EQ(seen, 0);
    }
    // A link to a plain file is read as the file.
    QStringList lines;
    EXPECT_TRUE(TextFile::readLines(link, &lines));
    EXPECT_EQ(lines, (QStringList{"a", "b"}));
}

TEST(AtomicFileWrite, SetsThePermissionsAsked)
{
    TempHome home;
    const QString path = home.root() + QStringLiteral("/secret");
    // A null error pointer is accepted. The permissions asked for are applied exactly, leaving no
    // group or other bits.
    ASSERT_TRUE(AtomicFile::writeBytes(path, "pw", nullptr,
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QFileDevice::Permissions perms = QFile(path).permissions();
    EXPECT_TRUE(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                          | QFileDevice::WriteOther));
}

} // namespace
