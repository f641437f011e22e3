#include "core/favorites/KeywordStore.h"

#include "support/TempHome.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

class KeywordStoreTest : public ::testing::Test
{
protected:
    test::TempHome home;
    QString path = home.root() + QStringLiteral("/Comic Favorites");
    KeywordStore store{path};
    QSignalSpy changed{&store, &KeywordStore::changed};

    QByteArray file() const { return home.read(path); }
    void writeFile(const QByteArray &bytes) { home.write(path, bytes); }
};

TEST_F(KeywordStoreTest, LoadsSortedAndKeepsTheListWhenTheFileIsMissingOrUnreadable)
{
    EXPECT_TRUE(store.load());
    EXPECT_TRUE(store.keywords().isEmpty());
    EXPECT_FALSE(store.fileExists());

    writeFile("zorro\n\nBatman\nbatman\n  \nArchie\n");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.keywords(), QStringList({"Archie", "Batman", "batman", "zorro"}));
    EXPECT_EQ(store.fileOrder(), QStringList({"zorro", "Batman", "batman", "Archie"}));
    EXPECT_EQ(changed.count(), 1);

    // Reading the same keywords again is no change.
    ASSERT_TRUE(store.load());
    EXPECT_EQ(changed.count(), 1);

    QFile::remove(path);
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.keywords().size(), 4);

    QDir().mkpath(path); // a folder where the file should be
    QString error;
    EXPECT_FALSE(store.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("Comic Favorites"))) << error.toStdString();
    EXPECT_EQ(store.keywords().size(), 4);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(KeywordStoreTest, AddAppendsToTheFileAndCreatesItWhenMissing)
{
    ASSERT_TRUE(store.add(QStringLiteral("Batman")));
    EXPECT_EQ(file(), QByteArray("Batman\n"));
    ASSERT_TRUE(store.add(QStringLiteral("Archie")));
    ASSERT_TRUE(store.add(QStringLiteral("Batman"))); // a repeat is added again
    ASSERT_TRUE(store.add(QStringLiteral(" Hulk "))); // blanks kept as typed
    EXPECT_EQ(file(), QByteArray("Batman\nArchie\nBatman\n Hulk \n"));
    EXPECT_EQ(store.keywords(), QStringList({" Hulk ", "Archie", "Batman", "Batman"}));
    EXPECT_EQ(changed.count(), 4);

    // Blank texts never become keywords: refused without an error, nothing written.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral("a\nb")}) {
        QString error = QStringLiteral("stale");
        EXPECT_FALSE(store.add(blank, &error));
        EXPECT_TRUE(error.isEmpty());
    }
    EXPECT_EQ(file(), QByteArray("Batman\nArchie\nBatman\n Hulk \n"));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(KeywordStoreTest, ReplaceWritesTheListOrderWithTheEditedKeywordLast)
{
    writeFile("Zorro\nBatman\nArchie\n");
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.replace(QStringLiteral("Batman"), QStringLiteral("Batman Beyond")));
    EXPECT_EQ(file(), QByteArray("Archie\nZorro\nBatman Beyond\n"));
    EXPECT_EQ(store.keywords(), QStringList({"Archie", "Batman Beyond", "Zorro"}));

    // A keyword that is gone (or never was) replaces nothing: the new one is added.
    ASSERT_TRUE(store.replace(QStringLiteral("Hulk"), QStringLiteral("Conan")));
    EXPECT_EQ(store.keywords(), QStringList({"Archie", "Batman Beyond", "Conan", "Zorro"}));
    EXPECT_FALSE(store.replace(QStringLiteral("Conan"), QStringLiteral(" ")));
    EXPECT_EQ(store.keywords().size(), 4);
}

TEST_F(KeywordStoreTest, RemoveRewritesTheFileAndTheLastRemovalLeavesAnEmptyFile)
{
    writeFile("Zorro\nBatman\nZorro\n");
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.remove(QStringLiteral("Zorro")));
    EXPECT_EQ(file(), QByteArray("Batman\nZorro\n"));
    EXPECT_FALSE(store.remove(QStringLiteral("zorro"))); // exact text only
    ASSERT_TRUE(store.remove(QStringLiteral("Zorro")));
    ASSERT_TRUE(store.remove(QStringLiteral("Batman")));
    EXPECT_TRUE(store.fileExists());
    EXPECT_EQ(file(), QByteArray());
    EXPECT_TRUE(store.keywords().isEmpty());
}

TEST_F(KeywordStoreTest, SetKeywordsKeepsTheGivenOrderAndDropsBlanks)
{
    ASSERT_TRUE(store.setKeywords({"b", "", "a", "  ", "b"}));
    EXPECT_EQ(file(), QByteArray("b\na\nb\n"));
    EXPECT_EQ(store.keywords(), QStringList({"a", "b", "b"}));
}

TEST_F(KeywordStoreTest, AFailedWriteChangesNothingAndSaysWhy)
{
    writeFile("Batman\n");
    ASSERT_TRUE(store.load());
    // The data folder went away under the program: nothing can be written there.
    KeywordStore lost(home.root() + QStringLiteral("/gone/Comic Favorites"));
    QString error;
    EXPECT_FALSE(lost.add(QStringLiteral("Batman"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Comic Favorites"))) << error.toStdString();
    EXPECT_TRUE(lost.keywords().isEmpty());

    // A folder in the file's place: the file cannot be replaced.
    QFile::remove(path);
    QDir().mkpath(path);
    const int before = changed.count();
    for (bool ok : {store.add(QStringLiteral("Archie"), &error),
                    store.replace(QStringLiteral("Batman"), QStringLiteral("Robin"), &error),
                    store.remove(QStringLiteral("Batman"), &error),
                    store.setKeywords({"x"}, &error)}) {
        EXPECT_FALSE(ok);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.keywords(), QStringList({"Batman"}));
    EXPECT_EQ(changed.count(), before);
}

} // namespace
