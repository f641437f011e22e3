#include "core/updates/DataFileInstall.h"
#include "core/updates/ShippingListPage.h"

#include "support/OddFiles.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;
using DataFileInstall::Decision;

namespace {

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
    const DataFileInstall::Lists lists{"Shipping This Week: March 16, 2005\nA1\tX\t$1\n",
                                       "Shipping Next Week: March 23, 2005\nA2\tY\t$2\n"};
};

TEST_F(InstallTest, DecidesByThisWeeksStoredDate)
{
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::NoShippingFile);
    home.write(paths.expectedFile(), oldExpected);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::NoShippingFile);
    home.write(paths.shippingFile(), oldShipping);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 9, 2005")), Decision::SameWeek);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("MARCH 9, 2005")), Decision::SameWeek);
    EXPECT_EQ(DataFileInstall::decide(paths, QStringLiteral("March 16, 2005")), Decision::NewWeek);
    QFile::remove(paths.shippingFile());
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
    EXPECT_EQ(archives(), QStringList{QStringLiteral("2005-03-09.txt")});
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt")), oldShipping);
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
    EXPECT_EQ(read(paths.expectedFile()), lists.expectedData);
    EXPECT_EQ(QDir(paths.currentListsFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("expected.txt"), QStringLiteral("shipping.txt")}));
}

TEST_F(InstallTest, NewWeekWithoutNextWeeksFileCreatesIt)
{
    home.write(paths.shippingFile(), oldShipping);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_EQ(read(paths.expectedFile()), lists.expectedData);
}

TEST_F(InstallTest, ExistingArchiveIsNeverOverwritten)
{
    const QString archived = paths.archivedListsFolder() + QStringLiteral("/2005-03-09.txt");
    // The same bytes: already archived, no second copy.
    home.write(archived, oldShipping);
    putCurrent(oldShipping, oldExpected);
    ASSERT_TRUE(DataFileInstall::installNewWeek(paths, lists));
    EXPECT_EQ(archives(), QStringList{QStringLiteral("2005-03-09.txt")});

    // Other bytes under the name: the replaced week gets the next free name.
    const QByteArray otherWeek = oldShipping + "A9\tEXTRA\t$1\r\n";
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
    EXPECT_TRUE(endsWithin(3000, [&] { installed = DataFileInstall::installNewWeek(paths, lists, &error); },
                           archived))
        << "the install waited on the FIFO";
    EXPECT_TRUE(installed) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    EXPECT_EQ(read(paths.archivedListsFolder() + QStringLiteral("/2005-03-09-3.txt")), oldShipping);
    EXPECT_EQ(read(paths.shippingFile()), lists.shippingData);
}

TEST_F(InstallTest, WeekWithoutAValidDateIsReplacedWithoutAnArchive)
{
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
    QDir(paths.archivedListsFolder()).removeRecursively();
    home.write(paths.archivedListsFolder(), "in the way");
    QString error;
    EXPECT_FALSE(DataFileInstall::installNewWeek(paths, lists, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(paths.shippingFile()), oldShipping);
    EXPECT_EQ(read(paths.expectedFile()), oldExpected);

    // Next week's file cannot be replaced (a folder is in its place): this week's stays old.
    QFile::remove(paths.expectedFile());
    QDir().mkpath(paths.expectedFile() + QStringLiteral("/inside"));
    error.clear();
    EXPECT_FALSE(DataFileInstall::installLists(paths, lists, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(paths.shippingFile()), oldShipping);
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

} // namespace
