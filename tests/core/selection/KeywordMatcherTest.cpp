#include "core/selection/KeywordMatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

using namespace varnolt;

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
// and shared prefixes included, in its full-table form and in the sparse form that very large
// lists use.
class KeywordMatcherForms : public ::testing::TestWithParam<size_t>
{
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
        const KeywordMatcher matcher(keywords, GetParam());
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

INSTANTIATE_TEST_SUITE_P(Forms, KeywordMatcherForms,
                         ::testing::Values(KeywordMatcher::DefaultMaxTableEntries, size_t(0)),
                         [](const auto &info) {
                             return std::string(info.param ? "FullTable" : "SparseTrie");
                         });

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
