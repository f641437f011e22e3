/*
 * Tests KeywordImport, which brings a chosen file into a store. merge combines both lists sorted,
 * with case variants collapsed; replace takes the chosen keywords in file order. Each call returns
 * an Outcome: flags telling the dialog whether anything was imported and whether to reselect, play
 * a sound or close, plus a heading and error text. layout() picks the dialog's wording, and
 * whether only Import is offered, from whether the store's file exists. The fixture holds a
 * temporary home, a favorites store under data and an Inclusions import; chosen() writes the
 * user's pick and keywordFile() writes and loads the list.
 */
#include "core/favorites/KeywordImport.h"
#include "core/favorites/KeywordStore.h"

#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct MergeCase
{
    const char *name;
    QStringList keywords;
    QStringList expected;
};

class MergeKeywordsTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(MergeKeywordsTest, SortsAndKeepsTheFirstOfEachCaseInsensitiveRun)
{
    EXPECT_EQ(KeywordImport::mergeKeywords(GetParam().keywords), GetParam().expected);
}

// Sorting ignores case and only one of each case-insensitive run stays. Of batman, BATMAN and
// Batman the survivor is BATMAN, so input order does not decide. Empty and all-blank entries go,
// but " X-Men", "X-Men" and "x-men " differ in their blanks, so all three remain.
INSTANTIATE_TEST_SUITE_P(
    Lists, MergeKeywordsTest,
    ::testing::Values(
        MergeCase{"SameKeywordsTwice", {"Zorro", "Batman", "Batman", "Zorro"}, {"Batman", "Zorro"}},
        MergeCase{"CaseVariantsOnce", {"batman", "Hulk", "BATMAN", "Batman"}, {"BATMAN", "Hulk"}},
        MergeCase{"BlanksDropped", {"", "  ", "Archie", ""}, {"Archie"}},
        MergeCase{"OnlyBlanks", {"", " "}, {}},
        MergeCase{"Nothing", {}, {}},
        MergeCase{"BlanksInsideKeywordsCount", {"X-Men", " X-Men", "x-men "}, {" X-Men", "X-Men", "x-men "}}),
    [](const auto &info) { return std::string(info.param.name); });

class KeywordImportTest : public ::testing::Test
{
protected:
    test::TempHome home;
    QString keywordPath = home.root() + QStringLiteral("/data/Comic Favorites");
    KeywordStore store{keywordPath};
    // Declared after store, so store exists when import is built.
    KeywordImport import{store, KeywordList::Inclusions};

    void SetUp() override { QDir().mkpath(home.root() + QStringLiteral("/data")); }

    // A file the user picks on the desktop.
    QString chosen(const QByteArray &bytes)
    {
        // Every call writes the same Desktop file, so each pick overwrites the one before.
        return home.write(QStringLiteral("Desktop/Comic Favorites"), bytes);
    }
    void keywordFile(const QByteArray &bytes)
    {
        home.write(keywordPath, bytes);
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(store.load());
    }
    // The outcome of a successful import: every flag set and no heading or error.
    static void expectClosedAfterImport(const KeywordImport::Outcome &o)
    {
        EXPECT_TRUE(o.imported);
        EXPECT_TRUE(o.reselect);
        EXPECT_TRUE(o.playSound);
        EXPECT_TRUE(o.closeDialog);
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        EXPECT_TRUE(o.heading.isEmpty()) << o.heading.toStdString();
    }
};

TEST_F(KeywordImportTest, LayoutOffersMergeOnlyWhenTheListHasAFile)
{
    // With no list file yet, only Import is offered. Once even an empty file exists, merge is
    // offered and the button reads Replace.
    KeywordImport::Layout layout = import.layout();
    EXPECT_TRUE(layout.importOnly);
    EXPECT_EQ(layout.replaceCaption, QStringLiteral("Import"));
    EXPECT_EQ(layout.message, QStringLiteral("Click the \"Import\" button and then select the "
                                             "\"Comic Favorites\" file you would like to import."));
    keywordFile("");
    layout = import.layout();
    EXPECT_FALSE(layout.importOnly);
    EXPECT_EQ(layout.replaceCaption, QStringLiteral("Replace"));
    EXPECT_EQ(layout.message, QStringLiteral("Would you like your imported data to merge with or "
                                             "replace your exisiting Favorites List?"));
    KeywordStore exclusions(home.root() + QStringLiteral("/none"));
    // The message names the Exclusions file when the import is built for that list.
    EXPECT_EQ(KeywordImport(exclusions, KeywordList::Exclusions).layout().message,
              QStringLiteral("Click the \"Import\" button and then select the \"Comic Exclusions\" "
                             "file you would like to import."));
}

TEST_F(KeywordImportTest, MergeWritesOneSortedListAndLeavesTheChosenFileAlone)
{
    keywordFile("zorro\nBatman\n\nX-Men\n");
    const QByteArray picked = "BATMAN\nArchie\n\nx-men\nArchie\nSpawn\n";
    const QString path = chosen(picked);

    expectClosedAfterImport(import.merge(path));
    // Worked merge: own zorro, Batman, X-Men plus picked BATMAN, Archie, x-men, Archie, Spawn give
    // Archie, BATMAN, Spawn, X-Men, zorro. The repeated Archie and blank line vanish, BATMAN wins
    // over Batman and X-Men over x-men, and zorro sorts last despite its lower case.
    EXPECT_EQ(home.read(keywordPath), QByteArray("Archie\nBATMAN\nSpawn\nX-Men\nzorro\n"));
    EXPECT_EQ(store.keywords(), QStringList({"Archie", "BATMAN", "Spawn", "X-Men", "zorro"}));
    EXPECT_EQ(home.read(path), picked); // still there, unchanged
}

TEST_F(KeywordImportTest, MergeRereadsTheListFileAndTakesAnEmptyFile)
{
    keywordFile("Batman\n");
    home.write(keywordPath, "Batman\nHulk\nhulk\n"); // written behind the store's back
    // The store was not reloaded, so merge must re-read the file: Hulk and hulk collapse to Hulk,
    // and the blank pick adds nothing.
    expectClosedAfterImport(import.merge(chosen("\n \n")));
    EXPECT_EQ(home.read(keywordPath), QByteArray("Batman\nHulk\n"));

    // Both files blank: the list is written empty.
    keywordFile("\n\n");
    // Two blank files still count as a successful import, leaving an empty list file.
    expectClosedAfterImport(import.merge(chosen("")));
    EXPECT_EQ(home.read(keywordPath), QByteArray());
}

TEST_F(KeywordImportTest, CancelledMergeChangesNothingAndKeepsTheDialog)
{
    keywordFile("Batman\n");
    // An empty path means the picker was cancelled: merge keeps the dialog open but still plays
    // the sound.
    const KeywordImport::Outcome o = import.merge(QString());
    EXPECT_FALSE(o.imported);
    EXPECT_FALSE(o.reselect);
    EXPECT_FALSE(o.closeDialog);
    EXPECT_TRUE(o.playSound);
    EXPECT_EQ(home.read(keywordPath), QByteArray("Batman\n"));
}

TEST_F(KeywordImportTest, ReplaceTakesTheChosenKeywordsAsTheyStand)
{
    keywordFile("Batman\n");
    const QByteArray picked = "Zorro\n\nArchie\nZorro\n  \n";
    const QString path = chosen(picked);
    expectClosedAfterImport(import.replace(path));
    // Replace keeps the pick's order and its repeated Zorro, dropping only blank lines; keywords()
    // shows the sorted view.
    EXPECT_EQ(home.read(keywordPath), QByteArray("Zorro\nArchie\nZorro\n"));
    EXPECT_EQ(store.keywords(), QStringList({"Archie", "Zorro", "Zorro"}));
    EXPECT_EQ(home.read(path), picked);
}

TEST_F(KeywordImportTest, ImportOnlyCreatesTheListFile)
{
    ASSERT_FALSE(store.fileExists());
    ASSERT_TRUE(import.layout().importOnly);
    // Importing before any list file exists creates it, after which merge is offered.
    expectClosedAfterImport(import.replace(chosen("Hellboy\n")));
    EXPECT_EQ(home.read(keywordPath), QByteArray("Hellboy\n"));
    EXPECT_FALSE(import.layout().importOnly);
}

TEST_F(KeywordImportTest, CancelledReplaceDiffersByList)
{
    keywordFile("Batman\n");
    // For Favorites a cancelled replace does nothing at all, while for Exclusions it reselects,
    // sounds and closes without importing.
    KeywordImport::Outcome o = import.replace(QString());
    EXPECT_FALSE(o.reselect || o.playSound || o.closeDialog || o.imported);

    KeywordStore exclusions(home.write(QStringLiteral("data/Comic Exclusions"), "Variant\n"));
    o = KeywordImport(exclusions, KeywordList::Exclusions).replace(QString());
    EXPECT_FALSE(o.imported);
    EXPECT_TRUE(o.reselect);
    EXPECT_TRUE(o.playSound);
    EXPECT_TRUE(o.closeDialog);
    EXPECT_EQ(exclusions.keywords(), QStringList({"Variant"}));
}

TEST_F(KeywordImportTest, AFileThatIsNoKeywordListIsRefusedByNameAndChangesNothing)
{
    keywordFile("Batman\n");
    const QString rtf = test::dataFile(QStringLiteral("favorites/pull-list.rtf"));
    const QString png = QStringLiteral(VARNOLT_SOURCE_DIR "/resources/pictures/IconImage.png");
    for (const QString &path : {rtf, png}) {
        // Both merge and replace refuse a file that is not plain text: the dialog closes with a
        // fixed heading and an error naming the file, and the list stays as it was.
        for (const KeywordImport::Outcome &o : {import.merge(path), import.replace(path)}) {
            EXPECT_FALSE(o.imported || o.reselect || o.playSound);
            EXPECT_TRUE(o.closeDialog) << "a chosen file ends the dialog";
            EXPECT_EQ(o.heading, QStringLiteral("The chosen file was not imported."));
            EXPECT_TRUE(o.error.contains(QFileInfo(path).fileName())) << o.error.toStdString();
        }
    }
    EXPECT_EQ(home.read(keywordPath), QByteArray("Batman\n"));
    EXPECT_EQ(store.keywords(), QStringList({"Batman"}));
}

TEST_F(KeywordImportTest, ChoosingTheListsOwnFileKeepsTheList)
{
    keywordFile("Zorro\nBatman\nbatman\n");
    // Replacing from the list's own file keeps it as written, case variants included; merging it
    // then sorts and collapses batman into Batman.
    expectClosedAfterImport(import.replace(keywordPath));
    EXPECT_EQ(home.read(keywordPath), QByteArray("Zorro\nBatman\nbatman\n"));
    expectClosedAfterImport(import.merge(keywordPath));
    EXPECT_EQ(home.read(keywordPath), QByteArray("Batman\nZorro\n"));
}

// An import whose result the program could not read back (here: two lists of 6,000 keywords
// each, merged past what a list holds) is refused with a reason, and the list stays.
TEST_F(KeywordImportTest, AMergePastWhatAListHoldsIsRefusedAndChangesNothing)
{
    // 6,000 own plus 6,000 picked make 12,000 keywords, past the 10,000 limit. For replace the
    // pick itself holds all 12,000 lines.
    QByteArray own, picked;
    for (int i = 0; i < 6000; ++i) {
        own += "Own keyword " + QByteArray::number(i) + "\n";
        picked += "Picked keyword " + QByteArray::number(i) + "\n";
    }
    keywordFile(own);
    for (const auto &run : {&KeywordImport::merge, &KeywordImport::replace}) {
        // Pointers to members run the same checks through merge and then replace.
        const KeywordImport::Outcome o = (import.*run)(chosen(run == &KeywordImport::merge ? picked : picked + own));
        EXPECT_FALSE(o.imported);
        EXPECT_TRUE(o.closeDialog);
        EXPECT_EQ(o.heading, QStringLiteral("Your favorites could not be saved."));
        EXPECT_TRUE(o.error.contains(QStringLiteral("at most 10000 keywords"))) << o.error.toStdString();
        EXPECT_EQ(home.read(keywordPath), own);
        EXPECT_EQ(store.keywords().size(), 6000);
    }
}

// An own list file that cannot be read is not merged into as if it were empty.
TEST_F(KeywordImportTest, AnUnreadableListFileIsNotReplacedByTheImport)
{
    // The NUL and control bytes make the list file fail to load. Merge then reports that the
    // favorites could not be read, replace that they could not be saved, and the file keeps every
    // byte.
    const QByteArray binary("Batman\n\0\x01\x02", 10);
    home.write(keywordPath, binary);
    EXPECT_FALSE(store.load());
    for (const auto &run : {&KeywordImport::merge, &KeywordImport::replace}) {
        const KeywordImport::Outcome o = (import.*run)(chosen("Archie\n"));
        EXPECT_FALSE(o.imported);
        EXPECT_EQ(o.heading, run == &KeywordImport::merge ? QStringLiteral("Your favorites could not be read.")
                                                          : QStringLiteral("Your favorites could not be saved."));
        EXPECT_TRUE(o.error.contains(QStringLiteral("Comic Favorites"))) << o.error.toStdString();
        EXPECT_EQ(home.read(keywordPath), binary);
    }
}

} // namespace
