/*
 * Checks how the e-mail address list file is read and written, and the two lists kept from it.
 * EmailListFile::parse turns raw bytes into lines, or refuses them without touching the output.
 * EmailAddressLists::loadFile uses it to fill the pop-up (addresses) and the history, both sorted
 * and de-duplicated without regard to case. addSent then appends only to the history, saveHistory
 * writes the history back, and saveEdited replaces file, pop-up and history together. Each test
 * works in its own TempHome, and the file tests show that a list which could not be read is never
 * overwritten by a later save.
 */
#include "core/mail/EmailAddressLists.h"
#include "core/mail/EmailListFile.h"

#include "support/OddFiles.h"
#include "support/QtPrinters.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

// One row of the parse table: name becomes the test's suffix, bytes is the file content, and lines
// is the list parse must produce from it.
struct ParseCase
{
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

class EmailListParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(EmailListParse, TakesLinesAsTheyStand)
{
    // The list starts non-empty, so the check shows that parse replaces its contents rather than
    // appending to them; the "Empty" row must leave it empty.
    QStringList lines{QStringLiteral("untouched")};
    ASSERT_TRUE(EmailListFile::parse(GetParam().bytes, &lines));
    EXPECT_EQ(lines, GetParam().lines);
}

// Line feeds, lone carriage returns and CR LF all end a line, and a final line end adds no empty
// entry. A leading UTF-8 byte-order mark is dropped. An empty line between two others stays as an
// empty entry, blanks are kept, and the byte 0xFC, which is not valid UTF-8 on its own, comes back
// as ü.
INSTANTIATE_TEST_SUITE_P(
    Table, EmailListParse,
    testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"LineFeeds", "a@x.com\nb@y.org\n", {"a@x.com", "b@y.org"}},
        ParseCase{"CarriageReturns", "a@x.com\rb@y.org", {"a@x.com", "b@y.org"}},
        ParseCase{"CrLfAndBom", "\xEF\xBB\xBF" "a@x.com\r\nb@y.org\r\n", {"a@x.com", "b@y.org"}},
        ParseCase{"EmptyLineIsAnAddress", "a@x.com\n\nb@y.org\n", {"a@x.com", "", "b@y.org"}},
        ParseCase{"NothingTrimmed", " a@x.com \n", {" a@x.com "}},
        ParseCase{"Latin1", "m\xFCller@x.de\n", {QStringLiteral("m\u00fcller@x.de")}}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// Content with control bytes after a valid line, and content one byte over MaxBytes, are both
// refused. Either way parse returns false, fills error when one is given, and leaves the list
// untouched.
TEST(EmailListParse, RefusesWhatIsNoAddressList)
{
    QStringList lines{QStringLiteral("untouched")};
    QString error;
    EXPECT_FALSE(EmailListFile::parse(QByteArray("a@x.com\n\0\x01\x02", 11), &lines, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(EmailListFile::parse(QByteArray(EmailListFile::MaxBytes + 1, 'a'), &lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("untouched")});
}

// The history and pop-up after opening the window on a file, as Globals.LoadEmailAddresses
// leaves them.
struct LoadCase
{
    const char *name;
    QByteArray file;
    // The expected pop-up, which right after a load is also the expected history.
    QStringList addresses;
};

class EmailListLoad : public testing::TestWithParam<LoadCase>
{
};

// Loading any existing file gives Read and a pop-up, even a zero-length file, and both lists hold
// the sorted, de-duplicated lines.
TEST_P(EmailListLoad, SortsAndDropsRepeats)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("Email List"), GetParam().file);
    EmailAddressLists lists;
    EXPECT_EQ(lists.loadFile(path), EmailListFile::ReadStatus::Read);
    EXPECT_TRUE(lists.hasPopup());
    EXPECT_EQ(lists.addresses(), GetParam().addresses);
    EXPECT_EQ(lists.history(), GetParam().addresses);
}

// Order and repeats are judged without case: "shop, SHOP, shop" gives the one entry "SHOP", and
// "b, a, B" gives "a, B".
INSTANTIATE_TEST_SUITE_P(
    Table, EmailListLoad,
    testing::Values(
        LoadCase{"ZeroLengthGivesOnlyTheEditEntry", "", {}},
        LoadCase{"OneAddressThreeTimes", "shop@x.com\nSHOP@x.com\nshop@x.com\n", {"SHOP@x.com"}},
        LoadCase{"NoOrder", "zed@x.com\nAmy@x.com\nbob@x.com\n", {"Amy@x.com", "bob@x.com", "zed@x.com"}},
        LoadCase{"RepeatsApart", "b@x.com\na@x.com\nB@x.com\n", {"a@x.com", "B@x.com"}}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// A missing file gives Missing and no pop-up, unlike a zero-length file, which gives an empty
// pop-up. Saving the empty history then creates the file with no bytes.
TEST(EmailAddressLists, WithoutAFileThereIsNoPopupAndClosingCreatesAnEmptyFile)
{
    TempHome home;
    const QString path = home.root() + QStringLiteral("/Email List");
    EmailAddressLists lists;
    EXPECT_EQ(lists.loadFile(path), EmailListFile::ReadStatus::Missing);
    EXPECT_FALSE(lists.hasPopup());

    ASSERT_TRUE(lists.saveHistory(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(home.read(path), QByteArray());
}

// Sends reach only the history. The pop-up keeps the loaded list until the file is loaded again,
// and an address already in the list is appended a second time.
TEST(EmailAddressLists, SentAddressesJoinTheFileAtCloseAndThePopupAtTheNextOpening)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("Email List"), "shop@x.com\n");
    EmailAddressLists lists;
    lists.loadFile(path);
    lists.addSent(QStringLiteral("shop@x.com"));
    lists.addSent(QStringLiteral("new@y.org"));
    EXPECT_EQ(lists.addresses(), QStringList{QStringLiteral("shop@x.com")}) << "pop-up unchanged";
    ASSERT_TRUE(lists.saveHistory(path));
    EXPECT_EQ(home.read(path), QByteArray("shop@x.com\nshop@x.com\nnew@y.org\n"));

    EmailAddressLists reopened;
    reopened.loadFile(path);
    EXPECT_EQ(reopened.addresses(), (QStringList{"new@y.org", "shop@x.com"}));
}

TEST(EmailAddressLists, EditorSaveWritesTheEditedListAndDropsUnsavedSends)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("Email List"), "c@x.com\na@x.com\nb@x.com\n");
    EmailAddressLists lists;
    lists.loadFile(path);
    lists.addSent(QStringLiteral("sent@y.org"));

    ASSERT_TRUE(lists.saveEdited(path, {QStringLiteral("a@x.com"), QStringLiteral("c@x.com")}));
    EXPECT_EQ(home.read(path), QByteArray("a@x.com\nc@x.com\n"));
    EXPECT_EQ(lists.addresses(), (QStringList{"a@x.com", "c@x.com"}));
    EXPECT_EQ(lists.history(), (QStringList{"a@x.com", "c@x.com"}));

    ASSERT_TRUE(lists.saveEdited(path, {}));
    EXPECT_EQ(home.read(path), QByteArray());
    // After saving an empty list the pop-up still exists, empty, as it would after loading a
    // zero-length file.
    EXPECT_TRUE(lists.hasPopup());
    EXPECT_TRUE(lists.addresses().isEmpty());
}

// A list that cannot be read is left as it is: nothing loads, and neither closing the window
// nor a send overwrites it.
TEST(EmailAddressLists, AFileThatCannotBeReadIsNeverWiped)
{
    TempHome home;
    // The explicit length keeps the embedded NUL bytes, and any NUL makes parse refuse the
    // content.
    const QByteArray foreign("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const QString path = home.write(QStringLiteral("Email List"), foreign);
    EmailAddressLists lists;
    QString error;
    EXPECT_EQ(lists.loadFile(path, &error), EmailListFile::ReadStatus::Unreadable);
    // The error names the file, so the user can tell which list failed.
    EXPECT_TRUE(error.contains(QStringLiteral("Email List"))) << error.toStdString();
    EXPECT_FALSE(lists.hasPopup());

    lists.addSent(QStringLiteral("shop@x.com"));
    // After an Unreadable load, saveHistory writes nothing yet reports success, so a send followed
    // by closing the window leaves the foreign bytes in place.
    EXPECT_TRUE(lists.saveHistory(path));
    EXPECT_EQ(home.read(path), foreign);

    // A folder in the file's place cannot be read either.
    TempHome other;
    const QString folder = other.root() + QStringLiteral("/Email List");
    QDir().mkpath(folder);
    EmailAddressLists onFolder;
    EXPECT_EQ(onFolder.loadFile(folder), EmailListFile::ReadStatus::Unreadable);
    // A folder at the path behaves the same way: it gives Unreadable, the save succeeds, and the
    // folder remains.
    EXPECT_TRUE(onFolder.saveHistory(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Neither can a FIFO (reading it must not wait for a writer) nor a link to nothing, which
    // a save would otherwise replace with a new file.
    TempHome odd;
    const QString fifo = odd.root() + QStringLiteral("/fifo");
    const QString dangling = odd.root() + QStringLiteral("/dangling");
    ASSERT_TRUE(test::makeFifo(fifo));
    ASSERT_TRUE(test::makeLink(odd.root() + QStringLiteral("/nowhere"), dangling));
    for (const QString &entry : {fifo, dangling}) {
        EmailAddressLists onEntry;
        // The status starts as Read, so the check below fails if the call never assigned it.
        EmailListFile::ReadStatus status = EmailListFile::ReadStatus::Read;
        // endsWithin bounds the load by SystemViewBoundMs, so a load that blocked on the FIFO
        // fails the test instead of hanging it.
        ASSERT_TRUE(test::endsWithin(test::SystemViewBoundMs, [&] { status = onEntry.loadFile(entry); }, fifo));
        EXPECT_EQ(status, EmailListFile::ReadStatus::Unreadable) << entry.toStdString();
        onEntry.addSent(QStringLiteral("shop@x.com"));
        EXPECT_TRUE(onEntry.saveHistory(entry));
    }
    // After the saves, the dangling entry is still a link and its target was never created.
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(odd.root() + QStringLiteral("/nowhere")));
}

// The list's parent path is a regular file, so no write below it can succeed. Both save methods
// must return false with an error, and the blocking file keeps its bytes.
TEST(EmailAddressLists, AWriteThatFailsIsReported)
{
    TempHome home;
    // A file where the list's folder should be: nothing can be created below it.
    const QString blocker = home.write(QStringLiteral("Varnolt Data"), "not a folder");
    const QString path = blocker + QStringLiteral("/Email List");
    EmailAddressLists lists;
    // load fills the lists without reading a file, so saveHistory has a history to write.
    lists.load({QStringLiteral("a@x.com")});
    QString error;
    EXPECT_FALSE(lists.saveHistory(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Email List"))) << error.toStdString();
    error.clear();
    EXPECT_FALSE(lists.saveEdited(path, {QStringLiteral("b@x.com")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(home.read(blocker), QByteArray("not a folder"));
}

} // namespace
