/*
 * Tests exporting a keyword list. KeywordExport::run asks the prompter for a folder and writes the
 * store's keywords into a file in that folder with the same name as the store's file. exportTo
 * writes straight to a given path. The fixture sets up a temporary home with Desktop, data and
 * other folders, a store at data/Comic Exclusions, and a FakePrompter whose recorded prompts,
 * answers and messages the tests check. FailingSyscalls makes one write, sync or rename fail, to
 * show that a failed replace leaves the earlier file whole. A final round trip through
 * KeywordImport checks that an exported file reads back to the same keywords.
 */
#include "core/favorites/KeywordExport.h"
#include "core/favorites/KeywordImport.h"
#include "core/favorites/KeywordStore.h"

#include "support/QtPrinters.h"
#include "support/FailingSyscalls.h"
#include "support/FakePrompter.h"
#include "support/TempHome.h"

#include <QDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace varnolt;
namespace Faults = varnolt::test::FailingSyscalls;

namespace {

class KeywordExportTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so home must come first: desktop, keywordPath
    // and store are all built from home.root().
    test::TempHome home;
    QString desktop = home.root() + QStringLiteral("/Desktop");
    QString keywordPath = home.root() + QStringLiteral("/data/Comic Exclusions");
    KeywordStore store{keywordPath};
    // While folderAnswer is left unset, run behaves as if the folder choice was cancelled, which
    // the cancel test relies on.
    test::FakePrompter prompter;

    void SetUp() override
    {
        QDir().mkpath(desktop);
        QDir().mkpath(home.root() + QStringLiteral("/data"));
        // The "other" folder is the export target of the first test; "no such folder" is
        // deliberately never created.
        QDir().mkpath(home.root() + QStringLiteral("/other"));
    }
};

TEST_F(KeywordExportTest, AsksForAFolderAndWritesTheListsFileThereSorted)
{
    // Loading first gives the store a list without Ashcan, so the export must take the later file
    // contents rather than that earlier load.
    home.write(keywordPath, "Variant\n\nsketch\n");
    ASSERT_TRUE(store.load());
    home.write(keywordPath, "Variant\n\nsketch\nAshcan\n"); // the copy follows the file
    prompter.folderAnswer = home.root() + QStringLiteral("/other");

    EXPECT_TRUE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    EXPECT_EQ(prompter.openPrompts, QStringList{QStringLiteral("Exporting Exclusions List")});
    EXPECT_EQ(prompter.promptTexts,
              QStringList{QStringLiteral("Choose where to save your exported Exclusions list.")});
    EXPECT_TRUE(prompter.savePrompts.isEmpty()) << "a folder is chosen, not a file";
    // Blank lines are dropped and the order ignores case: byte order would put Variant before
    // sketch ('V' comes before 's').
    EXPECT_EQ(home.read(home.root() + QStringLiteral("/other/Comic Exclusions")),
              QByteArray("Ashcan\nsketch\nVariant\n"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    KeywordStore favorites(home.root() + QStringLiteral("/data/Comic Favorites"));
    ASSERT_TRUE(favorites.setKeywords({"Batman"}));
    prompter.folderAnswer = desktop;
    EXPECT_TRUE(KeywordExport::run(favorites, KeywordList::Inclusions, prompter, desktop));
    // The second prompt's wording differs per list: "Favorites List" here, "Exclusions list"
    // above.
    EXPECT_EQ(prompter.promptTexts.value(1), QStringLiteral("Choose where to save your exported Favorites List."));
    EXPECT_EQ(home.read(desktop + QStringLiteral("/Comic Favorites")), QByteArray("Batman\n"));
}

TEST_F(KeywordExportTest, CancelWritesNothingAndAFailedWriteIsReported)
{
    ASSERT_TRUE(store.setKeywords({"Variant"}));
    // No folder is answered yet, so this is a cancel: false, no file and no message.
    EXPECT_FALSE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    EXPECT_TRUE(QDir(desktop).isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());

    prompter.folderAnswer = home.root() + QStringLiteral("/no such folder");
    // The folder does not exist, so the write fails and exactly one message names the file.
    EXPECT_FALSE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("Comic Exclusions")));
}

TEST_F(KeywordExportTest, AFailedReplaceLeavesTheOldFileWhole)
{
    ASSERT_TRUE(store.setKeywords({"Variant", "sketch", "Ashcan"}));
    const QString old = home.write(desktop + QStringLiteral("/Comic Exclusions"), "an older export\n");
    prompter.folderAnswer = desktop;
    // Each step fails once with ENOSPC. Every time, run must return false, report once, keep the
    // old bytes and leave no second file, hidden ones included.
    for (const Faults::Call step : {Faults::Call::Write, Faults::Call::Sync, Faults::Call::Rename}) {
        SCOPED_TRACE(Faults::name(step));
        prompter.messages.clear();
        Faults::failAt(step, 1, ENOSPC);
        const bool written = KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop);
        // hit() proves the armed call was really reached on export's path, so the case is not
        // passing vacuously.
        EXPECT_TRUE(Faults::hit());
        Faults::disarm();
        EXPECT_FALSE(written);
        EXPECT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(home.read(old), QByteArray("an older export\n"));
        EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Comic Exclusions")});
    }
    // With faults disarmed, the same call now replaces the old export.
    EXPECT_TRUE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    EXPECT_EQ(home.read(old), QByteArray("Ashcan\nsketch\nVariant\n"));
}

TEST_F(KeywordExportTest, AnEmptyListGivesAnEmptyFileAndTheOwnFileIsRewrittenSorted)
{
    QString error;
    const QString target = desktop + QStringLiteral("/empty");
    // An empty store still produces a file, with zero bytes.
    ASSERT_TRUE(KeywordExport::exportTo(store, target, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(home.read(target), QByteArray());

    home.write(keywordPath, "b\na\n");
    // Exporting onto the store's own file rewrites it sorted, and fileOrder then reports the new
    // order.
    ASSERT_TRUE(KeywordExport::exportTo(store, keywordPath, &error));
    EXPECT_EQ(home.read(keywordPath), QByteArray("a\nb\n"));
    EXPECT_EQ(store.fileOrder(), QStringList({"a", "b"}));
}

TEST_F(KeywordExportTest, ExportThenImportGivesTheSameKeywords)
{
    // Leading and trailing blanks, non-ASCII text, case variants, exact repeats and a tab must all
    // survive export plus replace-import, with both files byte-identical.
    const QStringList keywords = {QStringLiteral(" Batman "), QStringLiteral("Caf\u00e9"),
                                  QStringLiteral("X-Men"), QStringLiteral("x-men"),
                                  QStringLiteral("X-Men"), QStringLiteral("a\tb")};
    ASSERT_TRUE(store.setKeywords(keywords));
    const QString target = desktop + QStringLiteral("/Comic Exclusions");
    ASSERT_TRUE(KeywordExport::exportTo(store, target));

    KeywordStore other(home.root() + QStringLiteral("/other/Comic Exclusions"));
    KeywordImport import(other, KeywordList::Exclusions);
    ASSERT_TRUE(import.replace(target).imported);
    EXPECT_EQ(other.keywords(), store.keywords());
    EXPECT_EQ(home.read(other.path()), home.read(target));
}

} // namespace
