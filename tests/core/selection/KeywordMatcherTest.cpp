/*
 * Checks KeywordMatcher, which reports whether a title contains any keyword and, when built from
 * two lists, whether it hits an exclusion, a favorite or neither. Tests fold the title before
 * passing it in, while keywords are handed over as typed, so the matcher must fold them itself.
 * Table rows pin the rules: substring matching without word boundaries, blanks counted as
 * characters, empty keywords ignored, and an exclusion winning over a favorite. Randomized rounds
 * compare the matcher with plain case-insensitive contains searches over tiny alphabets, where
 * overlapping and shared-prefix keywords come up often.
 */
#include "core/selection/KeywordMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace varnolt;

namespace varnolt {
// Placed in varnolt so gtest finds it by argument-dependent lookup when it prints Hit values in
// failure messages. Any value outside the three known ones prints as "(not set)".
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

// "X-MEN" must match the folded "uncanny x-men", so keyword folding happens inside the matcher.
TEST_P(KeywordMatchTest, MatchesAsCaseInsensitiveSubstring)
{
    const MatchCase &c = GetParam();
    const KeywordMatcher matcher(c.keywords);
    EXPECT_EQ(matcher.matches(c.title.toCaseFolded()), c.matches);
}

// Blanks are ordinary characters, so "Annual " fails at the end of a title and " " matches any
// title that has a blank. In "xabce", the walk reads "abc" toward "abcd", fails on 'e', and must
// fall back to "bc" to finish "bce". "abcbcdbc" holds only parts of each keyword. A '#' in "a#b"
// sends the walk back to the start.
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
// and shared prefixes included.
TEST(KeywordMatcherTest, AgreesWithPlainSearchOnRandomTexts)
{
    // A fixed seed makes every run draw the same keywords and titles, so a failure can be
    // reproduced.
    std::mt19937 rng(11);
    // Letter pairs in both cases test folding, and the blank, hyphen, é and 中 cover characters
    // outside plain letters and outside ASCII; with only eight characters, keywords often overlap.
    const QString alphabet = QStringLiteral("abAB -é中");
    auto text = [&](int maxLength) {
        QString s;
        for (int n = std::uniform_int_distribution<int>(0, maxLength)(rng); n > 0; --n)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        return s;
    };
    // Three hundred rounds, each with up to six keywords of up to four characters and 23 titles of
    // up to twelve.
    for (int round = 0; round < 300; ++round) {
        QStringList keywords;
        for (int k = std::uniform_int_distribution<int>(0, 6)(rng); k > 0; --k)
            keywords << text(4);
        const KeywordMatcher matcher(keywords);
        for (int t = 0; t < 23; ++t) {
            const QString title = text(12);
            bool expected = false;
            for (const QString &k : keywords)
                expected = expected || (!k.isEmpty() && title.contains(k, Qt::CaseInsensitive));
            ASSERT_EQ(matcher.matches(title.toCaseFolded()), expected)
                << "keywords " << keywords.join(u'|').toStdString() << " title "
                << title.toStdString();
        }
    }
}

// Favorites and exclusions in one walk: the answer must be what two plain searches give, an
// exclusion winning, whichever way their keywords overlap (a favorite ending inside the start
// of an exclusion, an exclusion inside a favorite, the same keyword in both).
TEST(KeywordMatcherTest, TwoListsAgreeWithPlainSearchesOnRandomTexts)
{
    std::mt19937 rng(29);
    const QString alphabet = QStringLiteral("abcAB -é中");
    auto text = [&](int maxLength) {
        QString s;
        for (int n = std::uniform_int_distribution<int>(0, maxLength)(rng); n > 0; --n)
            s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        return s;
    };
    // Zero to maxCount random keywords, so either list may be empty.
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
        const KeywordMatcher matcher(favorites, exclusions);
        const auto lists = [&] {
            return ("favorites " + favorites.join(u'|') + " exclusions " + exclusions.join(u'|'))
                .toStdString();
        };
        for (int t = 0; t < 23; ++t) {
            const QString title = text(14);
            // Exclusions are checked first, so a title holding keywords from both lists counts as
            // Exclusion.
            const Hit hit = holds(title, exclusions) ? Hit::Exclusion
                            : holds(title, favorites) ? Hit::Favorite
                                                      : Hit::None;
            ASSERT_EQ(matcher.hit(title.toCaseFolded()), hit)
                << lists() << " title " << title.toStdString();
            // On a two-list matcher, matches is true for either kind of hit.
            ASSERT_EQ(matcher.matches(title.toCaseFolded()), hit != Hit::None)
                << lists() << " title " << title.toStdString();
        }
    }
}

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
    const KeywordMatcher matcher(c.favorites, c.exclusions);
    EXPECT_EQ(matcher.hit(c.title.toCaseFolded()), c.hit);
    // A fold key holds A-Z as they are in an ASCII title.
    EXPECT_EQ(matcher.hit(c.title), c.hit);
}

using Hit = KeywordMatcher::Hit;
// In "Batmany", "batman" ends on 'n' after "many" has begun on 'm', so the walk must keep the part
// of the exclusion already read when the favorite completes. "hulk" and "HULK" fold to the same
// keyword, and the exclusion wins. "Batman" holds only "bat" of "batmobile", so it is a favorite.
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

// A list as long as a keyword file may be (10,000 keywords) is matched by the same rules.
TEST(KeywordMatcherTest, LongestListsMatchByTheSameRules)
{
    // 9,998 generated keywords plus an empty one and "HELLBOY" make 10,000. The generated numbers
    // stop at 9997, so "series 9998 vol 1" holds none of them.
    QStringList keywords;
    for (int i = 0; i < 9998; ++i)
        keywords << QStringLiteral("series %1 vol").arg(i);
    keywords << QStringLiteral("") << QStringLiteral("HELLBOY");
    const KeywordMatcher matcher(keywords);
    // The titles are already lower case, so passing them unfolded is the same as folding them; the
    // empty keyword still matches nothing, not even the empty title.
    EXPECT_TRUE(matcher.matches(QStringLiteral("hellboy weird tales #4")));
    EXPECT_TRUE(matcher.matches(QStringLiteral("the series 9997 vol 2")));
    EXPECT_FALSE(matcher.matches(QStringLiteral("series 9998 vol 1")));
    EXPECT_FALSE(matcher.matches(QStringLiteral("")));
}

} // namespace
