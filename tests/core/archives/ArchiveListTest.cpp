/*
 * Checks the archived-list pieces. ArchiveEntry reads an archive's row text, loader name and order
 * from its file name. ArchiveFolder lists a folder's files and removes one named entry.
 * ArchiveListModel shows the entries as sortable rows. The folder tests work in a temporary home,
 * and QAbstractItemModelTester watches the model so that any inconsistent change signal fails the
 * test.
 */
#include "core/archives/ArchiveEntry.h"
#include "core/archives/ArchiveFolder.h"
#include "core/archives/ArchiveListModel.h"

#include "support/TempHome.h"
#include "support/UnwritableFolder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace varnolt::test {
namespace {

struct NameCase
{
    const char *name;
    const char *fileName;
    const char *rowText;
    const char *loaderName; // empty: no archive
};

class ArchiveNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ArchiveNames, RowTextAndWhetherTheNameMayBecomeAPath)
{
    const NameCase &c = GetParam();
    const ArchiveEntry entry{QString::fromUtf8(c.fileName)};
    EXPECT_EQ(entry.rowText(), QString::fromUtf8(c.rowText));
    EXPECT_EQ(entry.loaderName(), QString::fromUtf8(c.loaderName));
    // An entry counts as an archive exactly when it has a loader name, and only archives give a
    // path inside a folder.
    EXPECT_EQ(entry.isArchive(), *c.loaderName != '\0');
    EXPECT_EQ(ArchiveFolder::path(QStringLiteral("/a"), entry).isEmpty(), !entry.isArchive());
}

// In these cases the row text is the file name's first ten characters. Names become archives when
// they start with a digit date in four-two-two form and end in lowercase ".txt"; any text after
// the date stays in the loader name. A backslash makes the name foreign.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveNames,
    ::testing::Values(NameCase{"Archive", "2004-05-05.txt", "2004-05-05", "2004-05-05"},
                      NameCase{"SharedDatePrefix", "2004-05-05 copy.txt", "2004-05-05", "2004-05-05 copy"},
                      NameCase{"Foreign", "notes.txt", "notes.txt", ""},
                      NameCase{"ForeignLong", "shopping list.txt", "shopping l", ""},
                      NameCase{"NoSuffix", "2004-05-05", "2004-05-05", ""},
                      NameCase{"OtherSuffix", "2004-05-05.txt.bak", "2004-05-05", ""},
                      NameCase{"UpperSuffix", "2004-05-05.TXT", "2004-05-05", ""},
                      NameCase{"ShortMonth", "2004-5-05.txt", "2004-5-05.", ""},
                      NameCase{"LettersInDate", "2004-0x-05.txt", "2004-0x-05", ""},
                      NameCase{"Backslash", "2004-05-05\\..\\x.txt", "2004-05-05", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// File names of the entries in their current order, for comparing whole sequences.
QStringList fileNames(const QList<ArchiveEntry> &entries)
{
    QStringList names;
    for (const ArchiveEntry &e : entries)
        names << e.fileName;
    return names;
}

TEST(ArchiveOrder, ByYearThenFullDateThenFileName)
{
    QList<ArchiveEntry> entries{{"2004-11-03.txt"}, {"2003-12-31.txt"}, {"2004-02-18 b.txt"},
                                {"notes.txt"},      {"2004-02-18.txt"}, {"2004-02-04.txt"}};
    // The foreign name sorts first, then the entries by date. Two names with the same date sort by
    // file name, and a space sorts before a dot, so the one with " b" comes first.
    std::sort(entries.begin(), entries.end(), &ArchiveEntry::lessThan);
    EXPECT_EQ(fileNames(entries),
              QStringList({"notes.txt", "2003-12-31.txt", "2004-02-04.txt", "2004-02-18 b.txt",
                           "2004-02-18.txt", "2004-11-03.txt"}));
    // Strict: no entry stands before itself, and of two different names exactly one is first.
    for (const ArchiveEntry &a : entries) {
        EXPECT_FALSE(ArchiveEntry::lessThan(a, a)) << a.fileName.toStdString();
        for (const ArchiveEntry &b : entries) {
            if (a.fileName != b.fileName) {
                EXPECT_NE(ArchiveEntry::lessThan(a, b), ArchiveEntry::lessThan(b, a));
            }
        }
    }
}

class ArchiveFolderTest : public ::testing::Test
{
protected:
    TempHome home;
    // Declared after home, so home exists when the folder path is taken from it.
    QString folder = home.paths().archivedListsFolder();

    // Writes a file into the archive folder, by default with a list-like first line, and returns
    // its path.
    QString put(const QString &name, const QByteArray &bytes = "Shipping This Week: x\n")
    {
        return home.write(folder + u'/' + name, bytes);
    }
};

TEST_F(ArchiveFolderTest, ListsFilesButNotHiddenOnesOrFolders)
{
    put(QStringLiteral("2004-05-05.txt"));
    put(QStringLiteral(".DS_Store"));
    put(QStringLiteral(".2004-01-01.txt"));
    put(QStringLiteral("notes.txt"));
    put(QStringLiteral("2004-04-28.txt"));
    // A folder named like an archive, which the listing must leave out.
    QDir().mkpath(folder + QStringLiteral("/2004-03-03.txt"));

    QStringList names = fileNames(ArchiveFolder::list(folder));
    names.sort();
    // Hidden names are skipped even when they look like archives, while foreign files such as
    // notes.txt are listed.
    EXPECT_EQ(names, QStringList({"2004-04-28.txt", "2004-05-05.txt", "notes.txt"}));
    // A missing folder lists as empty rather than failing.
    EXPECT_TRUE(ArchiveFolder::list(home.root() + QStringLiteral("/missing")).isEmpty());
}

TEST_F(ArchiveFolderTest, RemovesExactlyTheEntrysOwnFile)
{
    const QString plain = put(QStringLiteral("2004-05-05.txt"));
    const QString twin = put(QStringLiteral("2004-05-05 (2).txt"));
    const QString foreign = put(QStringLiteral("notes.txt"));

    // Only the named twin goes; the plain file with the same date stays.
    EXPECT_EQ(ArchiveFolder::remove(folder, {QStringLiteral("2004-05-05 (2).txt")}),
              ArchiveFolder::Removal::Removed);
    EXPECT_FALSE(QFile::exists(twin));
    EXPECT_TRUE(QFile::exists(plain));

    // A second removal of the same entry reports AlreadyGone. A foreign file is refused as
    // NotAnArchive and kept.
    EXPECT_EQ(ArchiveFolder::remove(folder, {QStringLiteral("2004-05-05 (2).txt")}),
              ArchiveFolder::Removal::AlreadyGone);
    EXPECT_EQ(ArchiveFolder::remove(folder, {QStringLiteral("notes.txt")}),
              ArchiveFolder::Removal::NotAnArchive);
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(plain));
}

TEST_F(ArchiveFolderTest, NeverReachesOutsideTheFolder)
{
    const QString outside = home.write(QStringLiteral("data/keep.txt"), "keep");
    put(QStringLiteral("2004-05-05.txt"));
    // Names with parent steps or backslashes are refused as foreign before any file is touched.
    for (const char *name : {"../keep.txt", "2004-05-05/../../keep.txt", "2004-05-05\\..\\keep.txt"})
        EXPECT_EQ(ArchiveFolder::remove(folder, {QString::fromUtf8(name)}),
                  ArchiveFolder::Removal::NotAnArchive)
            << name;
    // A link named like an archive goes itself; what it points to stays.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/2004-06-06.txt")));
    EXPECT_EQ(ArchiveFolder::remove(folder, {QStringLiteral("2004-06-06.txt")}),
              ArchiveFolder::Removal::Removed);
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/2004-06-06.txt")).isSymLink());
    EXPECT_EQ(home.read(outside), QByteArray("keep"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/2004-05-05.txt")));
}

TEST_F(ArchiveFolderTest, AFileThatCannotBeDeletedIsReported)
{
    const QString file = put(QStringLiteral("2004-05-05.txt"));
    // Deleting a file needs write permission on its folder, so a locked folder makes the removal
    // fail. The test is skipped where that cannot be set up.
    UnwritableFolder locked(folder);
    if (!locked.holds())
        GTEST_SKIP() << "cannot make a folder unwritable here";
    QString error;
    EXPECT_EQ(ArchiveFolder::remove(folder, {QStringLiteral("2004-05-05.txt")}, &error),
              ArchiveFolder::Removal::Failed);
    EXPECT_FALSE(error.isEmpty());
    // The failure leaves the file in place and fills in the error.
    EXPECT_TRUE(QFile::exists(file));
}

TEST(ArchiveCountText, SaysHowManyArchivesThereAre)
{
    // Zero has its own sentence; one takes "is" and "list", and every larger count takes "are" and
    // "lists".
    EXPECT_EQ(ArchiveListModel::countText(0), QStringLiteral("No archived comic lists have been saved"));
    EXPECT_EQ(ArchiveListModel::countText(1), QStringLiteral("There is 1 archived comic list saved"));
    EXPECT_EQ(ArchiveListModel::countText(2), QStringLiteral("There are 2 archived comic lists saved"));
    EXPECT_EQ(ArchiveListModel::countText(37), QStringLiteral("There are 37 archived comic lists saved"));
}

// Display text of each row in column 0, top to bottom.
QStringList shownRows(const ArchiveListModel &model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows << model.data(model.index(i, 0)).toString();
    return rows;
}

TEST_F(ArchiveFolderTest, ModelShowsDatesInOrderAndSortsWithTheSelection)
{
    put(QStringLiteral("2004-05-05.txt"));
    put(QStringLiteral(".hidden"));
    put(QStringLiteral("2003-12-31.txt"));
    put(QStringLiteral("2004-05-05 b.txt"));
    ArchiveListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The hidden file stays out, leaving three rows.
    model.load(folder);

    // Both rows sharing a date show that date alone. entry() and the tooltip tell them apart, and
    // the " b" file is first by name.
    EXPECT_EQ(shownRows(model), QStringList({"2003-12-31", "2004-05-05", "2004-05-05"}));
    EXPECT_EQ(model.entry(2).fileName, QStringLiteral("2004-05-05.txt"));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("2004-05-05 b.txt"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Release Date"));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
    EXPECT_EQ(model.countText(), QStringLiteral("There are 3 archived comic lists saved"));

    // A persistent index on the " b" row must still point at that file after the sort moves rows.
    const QPersistentModelIndex selected = model.index(1, 0);
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shownRows(model), QStringList({"2004-05-05", "2004-05-05", "2003-12-31"}));
    EXPECT_EQ(model.entry(selected.row()).fileName, QStringLiteral("2004-05-05 b.txt"));

    // A refill keeps the direction and lists what the folder holds now.
    QFile::remove(folder + QStringLiteral("/2004-05-05.txt"));
    put(QStringLiteral("2005-01-05.txt"));
    // The reload keeps descending order: the newly added, latest-dated file comes first, and the
    // removed file is gone.
    model.load(folder);
    EXPECT_EQ(shownRows(model), QStringList({"2005-01-05", "2004-05-05", "2003-12-31"}));
}

} // namespace
} // namespace varnolt::test
