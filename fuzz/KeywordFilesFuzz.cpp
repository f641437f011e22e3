// A keyword file ("Comic Favorites", "Comic Exclusions"): parsed as the keyword stores parse it
// (no blank keyword, none with a line break, and what is written back reads back the same),
// sorted, then matched against titles in one pass, as one list and split into favorites and
// exclusions, which must agree with one substring search per keyword.
#include "FuzzCheck.h"

#include "core/common/TextOrder.h"
#include "core/favorites/KeywordFile.h"
#include "core/selection/KeywordMatcher.h"

#include <algorithm>

using namespace varnolt;

namespace {

bool lessInList(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

bool containsAny(const QStringList &foldedKeywords, const QString &foldedTitle)
{
    return std::any_of(foldedKeywords.cbegin(), foldedKeywords.cend(), [&](const QString &k) {
        return !k.isEmpty() && foldedTitle.contains(k);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList keywords = KeywordFile::parse(fuzz::bytes(data, size));
    for (const QString &keyword : std::as_const(keywords))
        FUZZ_CHECK(KeywordFile::isKeyword(keyword));
    FUZZ_CHECK(KeywordFile::parse(KeywordFile::serialize(keywords)) == keywords);
    const qsizetype count = keywords.size();
    TextOrder::sort(keywords);
    FUZZ_CHECK(keywords.size() == count);
    for (qsizetype i = 1; i < keywords.size(); ++i)
        FUZZ_CHECK(!lessInList(keywords[i], keywords[i - 1]));

    // Titles: the lines themselves, each pair joined, and each line cut in half, so that
    // matches, near misses and overlaps all occur.
    QStringList titles;
    for (qsizetype i = 0; i < keywords.size() && titles.size() < 96; ++i) {
        titles.append(keywords[i]);
        titles.append(keywords[i].left(keywords[i].size() / 2 + 1));
        if (i > 0)
            titles.append(keywords[i - 1] + keywords[i]);
    }
    QStringList folded;
    for (const QString &keyword : std::as_const(keywords))
        folded.append(keyword.toCaseFolded());

    const KeywordMatcher matcher(keywords);
    FUZZ_CHECK(matcher.isEmpty()
               == std::all_of(folded.cbegin(), folded.cend(), [](const QString &k) { return k.isEmpty(); }));
    // The same keywords as two lists, alternately favorites and exclusions, in one automaton.
    QStringList favorites, exclusions, foldedFavorites, foldedExclusions;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        (i % 2 ? exclusions : favorites).append(keywords[i]);
        (i % 2 ? foldedExclusions : foldedFavorites).append(folded[i]);
    }
    const KeywordMatcher both(favorites, exclusions);
    using Hit = KeywordMatcher::Hit;
    for (const QString &title : std::as_const(titles)) {
        const QString foldedTitle = title.toCaseFolded();
        FUZZ_CHECK(matcher.matches(foldedTitle) == containsAny(folded, foldedTitle));
        const Hit expected = containsAny(foldedExclusions, foldedTitle)  ? Hit::Exclusion
                             : containsAny(foldedFavorites, foldedTitle) ? Hit::Favorite
                                                                         : Hit::None;
        FUZZ_CHECK(both.hit(foldedTitle) == expected);
    }
    return 0;
}
