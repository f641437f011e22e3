#include "core/favorites/KeywordStore.h"
#include "core/favorites/KeywordFile.h"

#include "support/TempHome.h"

#include <QDir>
#include <QSignalSpy>

#include <functional>
#include <ostream>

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

namespace {

struct UnreadableCase
{
    const char *name;
    std::function<void(const QString &path)> make;
};

void PrintTo(const UnreadableCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnreadableKeywordFileTest : public KeywordStoreTest,
                                  public ::testing::WithParamInterface<UnreadableCase>
{
};

// A keyword file that is there but cannot be read is not taken as empty: every change is
// refused with its name until it reads again, and then the change goes onto what it holds.
TEST_P(UnreadableKeywordFileTest, IsNeverRewrittenUntilItReads)
{
    GetParam().make(path);
    const QFileInfo before(path);
    const QByteArray bytes = before.isFile() ? file() : QByteArray();

    QString error;
    EXPECT_FALSE(store.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("\u201CComic Favorites\u201D"))) << error.toStdString();
    EXPECT_TRUE(store.unreadable());

    for (const auto &change : std::initializer_list<std::function<bool(QString *)>>{
             [&](QString *e) { return store.add(QStringLiteral("Hellboy"), e); },
             [&](QString *e) { return store.replace(QStringLiteral("a"), QStringLiteral("Hellboy"), e); },
             [&](QString *e) { return store.setKeywords({QStringLiteral("Hellboy")}, e); }}) {
        error.clear();
        EXPECT_FALSE(change(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("Comic Favorites"))) << error.toStdString();
    }
    EXPECT_EQ(QFileInfo(path).isFile(), before.isFile());
    if (before.isFile()) {
        EXPECT_EQ(file(), bytes) << "the unreadable file was rewritten";
    }
    EXPECT_TRUE(store.keywords().isEmpty());

    // Put right, it is read again before the change: nothing it holds is lost.
    QFile::remove(path);
    QDir(path).removeRecursively();
    writeFile("Zorro\nArchie\n");
    ASSERT_TRUE(store.add(QStringLiteral("Hellboy"), &error)) << error.toStdString();
    EXPECT_EQ(file(), QByteArray("Zorro\nArchie\nHellboy\n"));
    EXPECT_FALSE(store.unreadable());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableKeywordFileTest,
    ::testing::Values(
        UnreadableCase{"TooLarge",
                       [](const QString &p) {
                           QFile f(p);
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           const QByteArray line = "Keyword\n";
                           f.write(line.repeated(int(KeywordFile::MaxBytes / line.size()) + 1));
                       }},
        UnreadableCase{"Binary",
                       [](const QString &p) {
                           QFile f(p);
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           f.write(QByteArray("Batman\n\0\x01\x02\xff\xfe", 12));
                       }},
        UnreadableCase{"Folder", [](const QString &p) { QDir().mkpath(p + QStringLiteral("/inside")); }},
        UnreadableCase{"LinkToNothing",
                       [](const QString &p) { QFile::link(p + QStringLiteral(".gone"), p); }}),
    [](const auto &info) { return std::string(info.param.name); });

// What the program writes it must read back: a keyword longer than any title, or more keywords
// than a list holds, is refused with a sentence saying so, and nothing is written.
TEST_F(KeywordStoreTest, KeywordsPastTheBoundsAreRefusedAndSaid)
{
    writeFile("Batman\n");
    ASSERT_TRUE(store.load());
    QString error;
    EXPECT_FALSE(store.add(QString(KeywordFile::MaxKeywordLength + 1, u'x'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("%1 characters").arg(KeywordFile::MaxKeywordLength)))
        << error.toStdString();
    EXPECT_TRUE(store.add(QString(KeywordFile::MaxKeywordLength, u'x')));
    // The sentence quotes the keyword's first 40 characters, the one at the cut whole.
    error.clear();
    EXPECT_FALSE(store.add(QString(39, u'x') + u"\U0001F600"_qs + QString(KeywordFile::MaxKeywordLength, u'y'), &error));
    EXPECT_TRUE(error.contains(QString(39, u'x') + u"\U0001F600\u2026"_qs)) << error.toStdString();

    QStringList many;
    for (int i = 0; i <= KeywordFile::MaxKeywords; ++i)
        many << QStringLiteral("Keyword %1").arg(i);
    error.clear();
    EXPECT_FALSE(store.setKeywords(many, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("at most 10000 keywords"))) << error.toStdString();
    many.removeLast();
    ASSERT_TRUE(store.setKeywords(many));
    error.clear();
    EXPECT_FALSE(store.add(QStringLiteral("one more"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.keywords().size(), KeywordFile::MaxKeywords);

    // The fullest list reads back whole.
    KeywordStore again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.keywords(), store.keywords());
}

} // namespace
