/*
 * Checks the install of the downloaded weekly lists. storedDate and archiveName read a list's
 * first line, and decide compares this week's stored date with the date on the page.
 * installNewWeek archives the old this-week list under its date before it replaces both lists,
 * while installLists installs a download. repairInterruptedInstall, run at start, acts on the
 * ".new" staged list and the ".undo" marker that an install leaves behind. InstallTest gives each
 * test a temporary home with the folders created, an old pair read from test data files, and a new
 * pair dated March 16 and March 23, 2005.
 */
#include "core/updates/DataFileInstall.h"
#include "core/updates/ShippingListPage.h"

#include "support/OddFiles.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace varnolt;
using namespace varnolt::test;
using DataFileInstall::Decision;

namespace {

// The date is the text after the first colon, trimmed of blanks and CR LF, and it stops at any
// later colon, as "May 5: Late: Edition" gives "May 5". A line with no colon, or an empty file,
// gives an empty date. A missing final newline still gives the date.
TEST(DataFileInstall, StoredDateIsTheTrimmedTextAfterTheFirstColon)
{
    const struct
    {
        QByteArray file;
        const char *date;
    } cases[] = {
        {"Shipping This Week: May 5, 2004\r\nMarvel Comics\r\n", "May 5, 2004"},
        {"Shipping This Week:   May 5, 2004  \n", "May 5, 2004"},
        {"Shipping This Week May 5, 2004\n", ""},
        {"Shipping This Week: May 5: Late: Edition\n", "May 5"},
        {"Shipping This Week: May 5, 2004", "May 5, 2004"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataFileInstall::storedDate(c.file), QString::fromLatin1(c.date)) << c.file.toStdString();
}

// Only a full month name (matched ignoring case), a day that exists in that month and year, and a
// four-digit year give a "yyyy-MM-dd" name. February 29 is valid in 2004, but February 30 is not.
// Trailing path text, a two-digit year, a misspelled month, a non-numeric day and a three-digit
// day all give an empty name.
TEST(DataFileInstall, ArchiveNameOnlyForAValidDate)
{
    const struct
    {
        QByteArray firstLine;
        const char *name;
    } cases[] = {
        {"Shipping This Week: May 5, 2004\r\n", "2004-05-05"},
        {"Shipping This Week: december 31, 1999\n", "1999-12-31"},
        {"Shipping Next Week: February 29, 2004\n", "2004-02-29"},
        {"Shipping This Week: February 30, 2004\n", ""},
        {"Shipping This Week: May 5, 2004/../../x\n", ""},
        {"Shipping This Week: May 5, 04\n", ""},
        {"Shipping This Week: Maybe 5, 2004\n", ""},
        {"Shipping This Week: May x, 2004\n", ""},
        {"Shipping This Week: May 123, 2004\n", ""},
        {"Shipping This Week:\n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataFileInstall::archiveName(c.firstLine), QString::fromLatin1(c.name)) << c.firstLine.toStdString();
}

class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(paths.createFolders()); }

    QByteArray read(const QString &path) const { return home.read(path); }
    void putCurrent(const QByteArray &shipping, const QByteArray &expected)
    {
        home.write(paths.shippingFile(), shipping);
        home.write(paths.expectedFile(), expected);
    }
    QStringList archives() const { return QDir(paths.archivedListsFolder()).entryList(QDir::Files); }

    TempHome home;
    AppPaths paths = home.paths();
    const QByteArray oldShipping = readDataFile(QStringLiteral("updates/old-shipping.txt"));
    const QByteArray oldExpected = readDataFile(QStringLiteral("updates/old-expected.txt"));
    // The new pair is one week later than the old this-week list, whose stored date is March 9,
    // 2005, as DecidesByThisWeeksStoredDate shows.
    const DataFileInstall::Lists lists{"Shipping This Week: March 16, 2005\nA1\tX\t$1\n",
                                       "Shipping Next Week: March 23, 2005\nA2\tY\t$2\n"};
};

TEST_F(InstallTest, DecidesByThisWeeksStoredDate)
{
    // Without a this-week list there is nothing to compare, even when next week's file exists.
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::NoShippingFile);
    home.write(paths.expectedFile(), oldExpected);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::NoShippingFile);
    home.write(paths.shippingFile(), oldShipping);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::SameWeek);
    // The dates are compared ignoring case.
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("MARCH 9, 2005")), Decision::SameWeek);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 16, 2005")), Decision::NewWeek);
    QFile::remove(paths.shippingFile());
    // A folder at the list's path exists but cannot be read, which is reported as Unreadable and
    // not as NoShippingFile.
    QDir().mkpath(paths.shippingFile()); // exists, cannot be read as a file
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::Unreadable);
}

TEST_F(InstallTest, SameWeekWhateverWhiteSpaceStandsInTheDates)
{
    // The page's date as the page reader gives it when the link text breaks a line inside
    // the date: "March", CR LF and three blanks, "9, 2005" leaves three blanks.
    const QString brokenLink = ShippingListPage::shippingDate(
        QStringLiteral("<a href=\"shipping/shipping_030905.txt\">March\r\n   9, 2005</a>"));
    ASSERT_EQ(brokenLink, QStringLiteral("March   9, 2005"));
    const struct
    {
        const char *name;
        QByteArray firstLine;
        QString pageDate;
        Decision decision;
    } cases[] = {
        {"line break in the page's link", "Shipping This Week: March 9, 2005\r\n", brokenLink, Decision::SameWeek},
        {"tab and blanks in the stored line", "Shipping This Week: March\t 9,  2005\r\n", QStringLiteral("March 9, 2005"), Decision::SameWeek},
        {"both sides spaced", "Shipping This Week: march  9, 2005 \n", QStringLiteral(" MARCH 9,   2005"), Decision::SameWeek},
        {"another day", "Shipping This Week: March 9, 2005\n", QStringLiteral("March   16, 2005"), Decision::NewWeek},
        {"words run together", "Shipping This Week: March 9, 2005\n", QStringLiteral("March9, 2005"), Decision::NewWeek},
    };
    // Each run of blanks, tabs or line breaks compares as one separator, but a separator cannot be
    // missing, so "March9" counts as another week.
    for (const auto &c : cases) {
        home.write(paths.shippingFile(), c.firstLine + "Marvel Comics\nA1\tX\t$1\n");
        EXPECT_EQ(DataFileInstall::decide(paths, c.pageDate), c.decision) << c.name;
    }
}

TEST_F(InstallTest, NewWeekArchivesTheOldListByteForByteAndInstallsBoth)
{
    putCurrent(oldShipping, oldExpected);
    QString error;
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists, &error)) << error.toStdString();
    // The archive is named after the old list's date, 2005-03-09, and keeps its bytes unchanged.
    EXPECT_EQ(archives(), QStringList{QStringLiteral("2005-03-09.txt")});
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
    EXPECT_EQ(read(paths.expectedFile()), lists.expectedData);
    // QDir::Hidden is included so that a leftover staged or hidden file would also show up in the
    // listing.
    EXPECT_EQ(QDir(paths.currentListsFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")}));
}

TEST_F(InstallTest, NewWeekWithoutNextWeeksFileCreatesIt)
{
    // The old pair here has no next-week file.
    home.write(paths.shippingFile(), oldShipping);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_EQ(read(paths.expectedFile()), lists.expectedData);
}

TEST_F(InstallTest, ExistingArchiveIsNeverOverwritten)
{
    const QString archived = paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt");
    // The same bytes: already archived, no second copy.
    home.write(archived, oldShipping);
    // The archive under the date name already holds these exact bytes, so the install writes no
    // second copy.
    putCurrent(oldShipping, oldExpected);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_EQ(archives(), QStringList{QStringLiteral("2005-03-09.txt")});

    // Other bytes under the name: the replaced week gets the next free name.
    const QByteArray otherWeek = oldShipping + "A9\tEXTRA\t$1\r\n";
    // Other bytes at the date name, and an unrelated file at "-2", push the archive on to "-3".
    // Neither existing file is overwritten.
    home.write(archived, otherWeek);
    home.write(paths.archivedListsFolder() + QStringLiteral("/2005-03-09-2.txt"), "unrelated");
    putCurrent(oldShipping, oldExpected);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_EQ(read(archived), otherWeek);
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09-2.txt")), QByteArray("unrelated"));
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09-3.txt")), oldShipping);
}

TEST_F(InstallTest, AnyOtherEntryAtAnArchiveNameIsTaken)
{
    const QString archived = paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt");
    const QString second = paths.archivedListsFolder() + QStringLiteral("/2005-03-09-2.txt");
    const QString outside = home.root() + QStringLiteral("/outside.txt");
    // A FIFO held the update on the window's thread; a dangling link was written through, out
    // of the data folder.
    ASSERT_TRUE(makeFifo(archived));
    ASSERT_TRUE(makeLink(outside, second));
    putCurrent(oldShipping, oldExpected);
    bool installed = false;
    QString error;
    EXPECT_TRUE(endsWithin(SystemViewBoundMs, [&] { installed = DataFileInstall::installNewWeek(paths, lists, &error); },
                           archived))
        << "the install waited on the FIFO";
    EXPECT_TRUE(installed) << error.toStdString();
    // The link's target must not be created, so nothing is written through the link.
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09-3.txt")), oldShipping);
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
}

TEST_F(InstallTest, WeekWithoutAValidDateIsReplacedWithoutAnArchive)
{
    // "May 5, 2004/../../x" has no valid archive name, so no archive is made. No file named from
    // the trailing path text may appear in the data folder.
    putCurrent("Shipping This Week: May 5, 2004/../../x\nA1\tX\t$1\n", oldExpected);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(QDir(paths.dataFolder()).entryList(QStringList{QStringLiteral("x*")}).isEmpty());
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
}

TEST_F(InstallTest, FailuresChangeNoFile)
{
    // The archive cannot be written ("Archived Lists" is a file): nothing is replaced.
    putCurrent(oldShipping, oldExpected);
    // A regular file now stands where the "Archived Lists" folder was, so the archive cannot be
    // written.
    QDir(paths.archivedListsFolder()).removeRecursively();
    home.write(paths.archivedListsFolder(), "in the way");
    QString error;
    EXPECT_FALSE(DataFileInstall::installNewWeek(paths, lists, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(paths.shippingFile()), oldShipping);
    EXPECT_EQ(read(paths.expectedFile()), oldExpected);

    // Next week's file cannot be replaced (a folder is in its place): this week's stays old.
    QFile::remove(paths.expectedFile());
    // A folder with an entry inside it now stands at next week's path, so that list cannot be
    // replaced.
    QDir().mkpath(paths.expectedFile() + QStringLiteral("/inside"));
    error.clear();
    EXPECT_FALSE(DataFileInstall::installLists(paths, lists, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(paths.shippingFile()), oldShipping);
    // The folder at next week's path is not listed as a file, and no staged file may be left
    // beside this week's list.
    EXPECT_EQ(QDir(paths.currentListsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("shipping.txt")});
}

TEST_F(InstallTest, FirstDownloadInstallsIntoAnEmptyFolder)
{
    ASSERT_TRUE(DataFileInstall::installLists(paths, lists));
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
    EXPECT_EQ(read(paths.expectedFile()), lists.expectedData);
    EXPECT_TRUE(archives().isEmpty());
}

// Only what an install staged is installed by the repair at the next start: a file planted
// at the staged name, or one that is not a weekly list of this week's kind, leaves both lists
// as they are (and is not deleted: it is not the program's).
TEST_F(InstallTest, TheRepairInstallsOnlyAStagedWeeklyList)
{
    // The staged name is this week's list path plus ".new". Only a regular file that holds a
    // this-week list of a plausible size is installed. A wrong kind of list, binary data, an
    // oversized file, a link or a FIFO is left in place.
    const QString staged = paths.shippingFile() + QStringLiteral(".new");
    const QByteArray stagedList = lists.shippingData;
    const QString elsewhere = home.write(QStringLiteral("elsewhere.txt"), stagedList);
    static const char listThenBinary[] = "Shipping This Week: March 16, 2005\n\0\x01\x02";
    const struct
    {
        const char *name;
        std::function<bool()> plant;
        bool installed;
    } cases[] = {
        {"a list the install staged", [&] { return !home.write(staged, stagedList).isEmpty(); }, true},
        {"a note", [&] { return !home.write(staged, "call the shop on Friday\n").isEmpty(); }, false},
        {"an empty file", [&] { return !home.write(staged, "").isEmpty(); }, false},
        {"next week's list", [&] { return !home.write(staged, lists.expectedData).isEmpty(); }, false},
        {"binary data after a list's line",
         [&] { return !home.write(staged, QByteArray::fromRawData(listThenBinary, sizeof listThenBinary - 1)).isEmpty(); },
         false},
        {"a list's line on a file larger than any list",
         [&] { return !home.write(staged, stagedList).isEmpty() && QFile(staged).resize(9 * 1024 * 1024); },
         false},
        {"a link to a list", [&] { return makeLink(elsewhere, staged); }, false},
        {"a FIFO", [&] { return makeFifo(staged); }, false},
    };
    for (const auto &c : cases) {
        putCurrent(oldShipping, oldExpected);
        QFile::remove(staged);
        ASSERT_TRUE(c.plant()) << c.name;
        QString error;
        bool repaired = false;
        EXPECT_TRUE(endsWithin(SystemViewBoundMs, [&] { repaired = DataFileInstall::repairInterruptedInstall(paths, &error); },
                               staged))
            << c.name << ": the repair waited on the entry";
        EXPECT_TRUE(repaired) << c.name << ": " << error.toStdString();
        const QByteArray shipping = read(paths.shippingFile());
        EXPECT_TRUE(shipping == (c.installed ? stagedList : oldShipping))
            << c.name << (c.installed ? ": not installed" : ": installed as this week's list")
            << ", which now begins \"" << shipping.left(40).replace('\n', ' ').toStdString() << '"';
        EXPECT_TRUE(read(paths.expectedFile()) == oldExpected) << c.name;
        // The staged entry is removed only when it was installed. Otherwise it stays, and the
        // symbolic-link check covers the link case.
        EXPECT_EQ(QFileInfo::exists(staged) || QFileInfo(staged).isSymLink(), !c.installed) << c.name;
    }
}

// "shipping.txt.undo" says that an install given up puts the kept next-week list back; without
// that kept list (a regular file) there is nothing to put back, and next week's list stays.
TEST_F(InstallTest, AnUndoMarkerActsOnlyWithTheListItPutsBack)
{
    // The marker is this week's path plus ".undo", and the kept list is next week's path plus
    // ".old". Each case starts from a fresh folder with the old this-week list, the new next-week
    // list and a marker.
    const QString undo = paths.shippingFile() + QStringLiteral(".undo");
    const QString kept = paths.expectedFile() + QStringLiteral(".old");
    const QString elsewhere = home.write(QStringLiteral("elsewhere.txt"), oldExpected);
    const struct
    {
        const char *name;
        std::function<bool()> plant;
        bool putBack;
    } cases[] = {
        {"the marker and the kept list", [&] { return !home.write(kept, oldExpected).isEmpty(); }, true},
        {"the marker alone", [] { return true; }, false},
        {"the marker and a link at the kept list's name", [&] { return makeLink(elsewhere, kept); }, false},
        {"the marker and a folder at the kept list's name", [&] { return QDir().mkpath(kept); }, false},
    };
    for (const auto &c : cases) {
        QDir(paths.currentListsFolder()).removeRecursively();
        ASSERT_TRUE(paths.createFolders());
        putCurrent(oldShipping, lists.expectedData);
        home.write(undo, lists.shippingData);
        ASSERT_TRUE(c.plant()) << c.name;
        QString error;
        EXPECT_TRUE(DataFileInstall::repairInterruptedInstall(paths, &error)) << c.name << ": " << error.toStdString();
        // In every case this week's list stays the old one.
        EXPECT_TRUE(read(paths.shippingFile()) == oldShipping) << c.name;
        ASSERT_TRUE(QFileInfo::exists(paths.expectedFile())) << c.name << ": next week's list was deleted";
        EXPECT_TRUE(read(paths.expectedFile()) == (c.putBack ? oldExpected : lists.expectedData))
            << c.name << (c.putBack ? ": not put back" : ": replaced");
        // The link's target keeps its bytes, so the repair neither moved nor overwrote it.
        EXPECT_TRUE(read(elsewhere) == oldExpected) << c.name;
    }
}

} // namespace
