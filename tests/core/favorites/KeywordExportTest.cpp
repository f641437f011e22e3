#include "core/favorites/KeywordExport.h"
#include "core/favorites/KeywordImport.h"
#include "core/favorites/KeywordStore.h"

#include "support/FakePrompter.h"
#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

class KeywordExportTest : public ::testing::Test
{
protected:
    test::TempHome home;
    QString desktop = home.root() + QStringLiteral("/Desktop");
    QString keywordPath = home.root() + QStringLiteral("/data/Comic Exclusions");
    KeywordStore store{keywordPath};
    test::FakePrompter prompter;

    void SetUp() override
    {
        QDir().mkpath(desktop);
        QDir().mkpath(home.root() + QStringLiteral("/data"));
        QDir().mkpath(home.root() + QStringLiteral("/other"));
    }
};

TEST_F(KeywordExportTest, AsksWithTheListsNameOnTheDesktopAndWritesTheFilesKeywordsSorted)
{
    home.write(keywordPath, "Variant\n\nsketch\n");
    ASSERT_TRUE(store.load());
    home.write(keywordPath, "Variant\n\nsketch\nAshcan\n"); // the copy follows the file
    prompter.saveAnswer = desktop + QStringLiteral("/Comic Exclusions");

    EXPECT_TRUE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    EXPECT_EQ(prompter.savePrompts, QStringList({desktop + QStringLiteral("/Comic Exclusions")}));
    EXPECT_EQ(home.read(prompter.saveAnswer), QByteArray("Ashcan\nsketch\nVariant\n"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(KeywordExportTest, CancelWritesNothingAndAFailedWriteIsReported)
{
    ASSERT_TRUE(store.setKeywords({"Variant"}));
    EXPECT_FALSE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    EXPECT_TRUE(QDir(desktop).isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());

    prompter.saveAnswer = home.root() + QStringLiteral("/no such folder/Comic Exclusions");
    EXPECT_FALSE(KeywordExport::run(store, KeywordList::Exclusions, prompter, desktop));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("Comic Exclusions")));
}

TEST_F(KeywordExportTest, AnEmptyListGivesAnEmptyFileAndTheOwnFileIsRewrittenSorted)
{
    QString error;
    const QString target = desktop + QStringLiteral("/empty");
    ASSERT_TRUE(KeywordExport::exportTo(store, target, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(home.read(target), QByteArray());

    home.write(keywordPath, "b\na\n");
    ASSERT_TRUE(KeywordExport::exportTo(store, keywordPath, &error));
    EXPECT_EQ(home.read(keywordPath), QByteArray("a\nb\n"));
    EXPECT_EQ(store.fileOrder(), QStringList({"a", "b"}));
}

TEST_F(KeywordExportTest, ExportThenImportGivesTheSameKeywords)
{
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
