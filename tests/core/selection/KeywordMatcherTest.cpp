#include "core/selection/KeywordMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

using namespace varnolt;

namespace varnolt {
void PrintTo(KeywordMatcher::Hit hit, std::ostream *os)
{
    *os << (hit == KeywordMatcher::Hit::None       ? "None"
            : hit == KeywordMatcher::Hit::Favorite ? "Favorite"
            : hit == KeywordMatcher::Hit::Exclusion ? "Exclusion"
                                                    : "(not set)");
}
} // namespace varnolt

namespace {

struct MatchCase
{
    const char *name;
    QStringList keywords;
    QString title;
    bool matches;
};

void PrintTo(const MatchCase &c, std::ostream *os) { *os << c.name; }

class KeywordMatchTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(KeywordMatchTest, MatchesAsCaseInsensitiveSubstring)
{
    const MatchCase &c = GetParam();
    const KeywordMatcher matcher(c.keywords);
    EXPECT_EQ(matcher.matches(c.title.toCaseFolded()), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeywordMatchTest,
    ::testing::Values(
        MatchCase{"AnyCase", {"spider"}, "Amazing SPIDER-Man #512", true},
        MatchCase{"NoWordBoundariesBatman", {"man"}, "Batman #600", true},
        MatchCase{"NoWordBoundariesManThing", {"man"}, "Man-Thing #1", true},
        MatchCase{"KeywordUpperTitleLower", {"X-MEN"}, "uncanny x-men #500", true},
        MatchCase{"TrailingBlankNeedsBlank", {"Annual "}, "Batman Annual #1", true},
        MatchCase{"TrailingBlankAtTitleEnd", {"Annual "}, "Superman Annual", false},
        MatchCase{"LeadingBlankNeedsBlank", {" Hulk"}, "Incredible Hulk #70", true},
        MatchCase{"LeadingBlankAtTitleStart", {" Hulk"}, "Hulk #70", false},
        MatchCase{"KeywordLongerThanTitle", {"Batman Begins"}, "Batman", false},
        MatchCase{"EmptyKeywordMatchesNothing", {""}, "Batman", false},
        MatchCase{"EmptyKeywordOnEmptyTitle", {""}, "", false},
        MatchCase{"EmptyKeywordBesideRealOne", {"", "hellboy"}, "Hellboy #4", true},
        MatchCase{"BlankKeywordIsNotEmpty", {" "}, "Dark Horse", true},
        MatchCase{"NoKeywords", {}, "Batman", false},
        MatchCase{"AccentedLettersFold", {"ÉLÉMENT"}, "Un élément #1", true},
        MatchCase{"SuffixOfAnotherKeyword", {"hers", "she"}, "Ushers #1", true},
        MatchCase{"FailureLinkAfterPartialMatch", {"abcd", "bce"}, "xabce", true},
        MatchCase{"PartialMatchesOnly", {"abcd", "bcf"}, "abcbcdbc", false},
        MatchCase{"CharacterInNoKeywordResets", {"ab"}, "a#b", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The automaton must agree with the plain search on every keyword list and title, overlaps
// and shared prefixes included, in each of its forms: the full table in 16 bits (small lists),
// in 32 bits (lists made larger with keywords no title here holds) and the sparse form that
// very large lists use.
struct Form
{
    const char *name;
    size_t maxTableEntries;
    int filler; // keywords added that no random text holds
};

void PrintTo(const Form &form, std::ostream *os) { *os << form.name; }

class KeywordMatcherForms : public ::testing::TestWithParam<Form>
{
protected:
    static QStringList withFiller(QStringList keywords)
    {
        for (int i = 0; i < GetParam().filler; ++i)
            keywords << QString::number(i) + u'z';
        return keywords;
    }
};

TEST_P(KeywordMatcherForms, AgreeWithPlainSearchOnRandomTexts)
{
    std::mt19937 rng(11);
    const QString alphabet = QStringLiteral("abAB -é中");
    auto text = [&](int maxLength) {
        QString s;
        for (int n = std::uniform_int_distribution<int>(0, maxLength)(rng); n > 0; --n)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        QStringList keywords;
        for (int k = std::uniform_int_distribution<int>(0, 6)(rng); k > 0; --k)
            keywords << text(4);
        const KeywordMatcher matcher(withFiller(keywords), GetParam().maxTableEntries);
        QStringList folded;
        std::vector<char> expectedEach;
        for (int t = 0; t < 23; ++t) {
            const QString title = text(12);
            bool expected = false;
            for (const QString &k : keywords)
                expected = expected || (!k.isEmpty() && title.contains(k, Qt::CaseInsensitive));
            ASSERT_EQ(matcher.matches(title.toCaseFolded()), expected)
                << "keywords " << keywords.join(u'|').toStdString() << " title "
                << title.toStdString();
            folded << title.toCaseFolded();
            expectedEach.push_back(expected);
        }
        // Many titles at once (walked side by side, of unequal lengths) give the same answers.
        const std::vector<QStringView> views(folded.begin(), folded.end());
        std::vector<char> found(views.size(), 2);
        matcher.matchEach(views, std::span<bool>(reinterpret_cast<bool *>(found.data()), found.size()));
        ASSERT_EQ(found, expectedEach) << "keywords " << keywords.join(u'|').toStdString();
    }
}

// Favorites and exclusions in one walk: the answer must be what two plain searches give, an
// exclusion winning, whichever way their keywords overlap (a favorite ending inside the start
// of an exclusion, an exclusion inside a favorite, the same keyword in both).
TEST_P(KeywordMatcherForms, TwoListsAgreeWithPlainSearchesOnRandomTexts)
{
    std::mt19937 rng(29);
    const QString alphabet = QStringLiteral("abcAB -é中");
    auto text = [&](int maxLength) {
        QString s;
        for (int n = std::uniform_int_distribution<int>(0, maxLength)(rng); n > 0; --n)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        return s;
    };
    auto words = [&](int maxCount) {
        QStringList list;
        for (int k = std::uniform_int_distribution<int>(0, maxCount)(rng); k > 0; --k)
            list << text(4);
        return list;
    };
    auto holds = [](const QString &title, const QStringList &keywords) {
        return std::any_of(keywords.begin(), keywords.end(), [&](const QString &k) {
            return !k.isEmpty() && title.contains(k, Qt::CaseInsensitive);
        });
    };
    using Hit = KeywordMatcher::Hit;
    for (int round = 0; round < 400; ++round) {
        const QStringList favorites = words(6);
        const QStringList exclusions = words(4);
        const KeywordMatcher matcher(withFiller(favorites), exclusions,
                                     GetParam().maxTableEntries);
        const auto lists = [&] {
            return ("favorites " + favorites.join(u'|') + " exclusions " + exclusions.join(u'|'))
                .toStdString();
        };
        QStringList folded;
        std::vector<Hit> expected;
        for (int t = 0; t < 23; ++t) {
            const QString title = text(14);
            const Hit hit = holds(title, exclusions) ? Hit::Exclusion
                            : holds(title, favorites) ? Hit::Favorite
                                                      : Hit::None;
            ASSERT_EQ(matcher.hit(title.toCaseFolded()), hit)
                << lists() << " title " << title.toStdString();
            ASSERT_EQ(matcher.matches(title.toCaseFolded()), hit != Hit::None)
                << lists() << " title " << title.toStdString();
            folded << title.toCaseFolded();
            expected.push_back(hit);
        }
        const std::vector<QStringView> views(folded.begin(), folded.end());
        std::vector<Hit> hits(views.size(), Hit(7));
        matcher.hitEach(views, hits);
        ASSERT_EQ(hits, expected) << lists();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeywordMatcherForms,
    ::testing::Values(Form{"NarrowTable", KeywordMatcher::DefaultMaxTableEntries, 0},
                      Form{"WideTable", KeywordMatcher::DefaultMaxTableEntries, 3000},
                      Form{"SparseTrie", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct TwoListCase
{
    const char *name;
    QStringList favorites;
    QStringList exclusions;
    QString title;
    KeywordMatcher::Hit hit;
};

void PrintTo(const TwoListCase &c, std::ostream *os) { *os << c.name; }

class KeywordTwoListTest : public ::testing::TestWithParam<TwoListCase>
{
};

TEST_P(KeywordTwoListTest, ExclusionWinsOverFavorite)
{
    const TwoListCase &c = GetParam();
    const QString folded = c.title.toCaseFolded();
    for (size_t maxEntries : {KeywordMatcher::DefaultMaxTableEntries, size_t(0)}) {
        const KeywordMatcher matcher(c.favorites, c.exclusions, maxEntries);
        EXPECT_EQ(matcher.hit(folded), c.hit) << "table limit " << maxEntries;
        const QStringView view = folded;
        KeywordMatcher::Hit hit = KeywordMatcher::Hit(7);
        matcher.hitEach(std::span(&view, 1), std::span(&hit, 1));
        EXPECT_EQ(hit, c.hit) << "table limit " << maxEntries;
    }
}

using Hit = KeywordMatcher::Hit;
INSTANTIATE_TEST_SUITE_P(
    Rules, KeywordTwoListTest,
    ::testing::Values(
        TwoListCase{"FavoriteOnly", {"man"}, {"statue"}, "Batman #600", Hit::Favorite},
        TwoListCase{"ExclusionOnly", {"hulk"}, {"statue"}, "Spider-Man Statue", Hit::Exclusion},
        TwoListCase{"Neither", {"hulk"}, {"statue"}, "Batman #600", Hit::None},
        TwoListCase{"ExclusionAfterFavorite", {"spider"}, {"statue"}, "Spider-Man Statue",
                    Hit::Exclusion},
        TwoListCase{"ExclusionBeforeFavorite", {"statue"}, {"spider"}, "Spider-Man Statue",
                    Hit::Exclusion},
        // The exclusion starts inside the favorite: the walk must carry the part it has read.
        TwoListCase{"ExclusionOverlapsFavoriteEnd", {"batman"}, {"many"}, "Batmany", Hit::Exclusion},
        TwoListCase{"ExclusionInsideFavorite", {"amazing"}, {"maz"}, "Amazing #1", Hit::Exclusion},
        TwoListCase{"FavoriteInsideExclusion", {"maz"}, {"amazing"}, "Amazing #1", Hit::Exclusion},
        TwoListCase{"SameKeywordInBoth", {"hulk"}, {"HULK"}, "Hulk #1", Hit::Exclusion},
        TwoListCase{"PartOfExclusionOnly", {"bat"}, {"batmobile"}, "Batman #1", Hit::Favorite},
        TwoListCase{"NoExclusions", {"bat"}, {}, "Batman #1", Hit::Favorite},
        TwoListCase{"NoFavorites", {}, {"bat"}, "Batman #1", Hit::Exclusion},
        TwoListCase{"EmptyKeywordsOnly", {""}, {""}, "Batman #1", Hit::None}),
    [](const auto &info) { return std::string(info.param.name); });

// A list too large for the full table (60,000 keywords) is matched by the same rules.
TEST(KeywordMatcherTest, HugeListsMatchByTheSameRules)
{
    QStringList keywords;
    for (int i = 0; i < 60000; ++i)
        keywords << QStringLiteral("series %1 vol").arg(i);
    keywords << QStringLiteral("") << QStringLiteral("HELLBOY");
    const KeywordMatcher matcher(keywords);
    EXPECT_TRUE(matcher.matches(QStringLiteral("hellboy weird tales #4")));
    EXPECT_TRUE(matcher.matches(QStringLiteral("the series 59999 vol 2")));
    EXPECT_FALSE(matcher.matches(QStringLiteral("series 60000 vol 1")));
    EXPECT_FALSE(matcher.matches(QStringLiteral("")));
}

} // namespace
