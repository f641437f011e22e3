#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varnolt {

// Tests a title against keyword lists in one walk over the title (an Aho-Corasick automaton
// over the case-folded keywords). A keyword matches a title when it occurs anywhere in it,
// ignoring case: no word boundaries, no trimming, blanks count.
//
// It holds one keyword list, or two (favorites and exclusions) tested in the same walk: a
// title is read once for both, and the walk stops at the first exclusion it finds.
//
// An empty keyword matches nothing: a blank line in a keyword file must not tick or untick
// every title. Build once per pass (or keep it while the lists stay the same); matching is
// read-only and cheap.
class KeywordMatcher
{
public:
    // Past this many entries (16 MB) the full transition table gives way to a trie with
    // sorted edges, which stays one pass per title at any list size.
    static constexpr size_t DefaultMaxTableEntries = 4'000'000;

    // What a title holds of a two-list matcher: an exclusion wins over a favorite.
    enum class Hit : std::uint8_t { None, Favorite, Exclusion };

    KeywordMatcher() = default;
    // One list: matches() tells whether any of its keywords occurs.
    explicit KeywordMatcher(const QStringList &keywords,
                            size_t maxTableEntries = DefaultMaxTableEntries);
    // Two lists for hitEach(); matches() tells whether a keyword of either occurs.
    KeywordMatcher(const QStringList &favorites, const QStringList &exclusions,
                   size_t maxTableEntries = DefaultMaxTableEntries);

    // True when no keyword can match (none given, or all empty).
    bool isEmpty() const { return !m_anyFavorite && !m_anyExclusion; }
    bool hasFavorites() const { return m_anyFavorite; }
    bool hasExclusions() const { return m_anyExclusion; }

    // foldedTitle must be case-folded the way ReleaseRow::foldedTitle is
    // (QString::toCaseFolded), except that A-Z may stand in it: a row's fold key
    // (ReleaseRows::foldKey) will do.
    bool matches(QStringView foldedTitle) const;
    // matches() for many titles: found[i] for foldedTitles[i].
    void matchEach(std::span<const QStringView> foldedTitles, std::span<bool> found) const;
    // For each title what it holds: Exclusion when an exclusion occurs in it, else Favorite
    // when a favorite does, else None. A one-list matcher's keywords count as exclusions.
    Hit hit(QStringView foldedTitle) const;
    void hitEach(std::span<const QStringView> foldedTitles, std::span<Hit> hits) const;

private:
    // Bits of m_accepts: a keyword of that list ends at the state or at a suffix of it.
    static constexpr std::uint8_t FavoriteBit = 1;
    static constexpr std::uint8_t ExclusionBit = 2;

    void build(const QStringList &favorites, const QStringList &exclusions,
               size_t maxTableEntries);
    int classOf(char16_t c) const;
    int classOfUnit(char16_t c) const { return c < 128 ? m_asciiClass[c] : classOf(c); }
    template<typename Entry>
    void buildTable(std::vector<Entry> &next, const QStringList &all,
                    const QStringList &exclusions, int favoriteCount, size_t allStates,
                    size_t exclusionStates);
    template<typename Entry>
    void completeTable(std::vector<Entry> &next, int root, std::vector<std::int32_t> &failure,
                       std::vector<std::int32_t> *exclusionState);
    void buildSparse(const QStringList &all, int favoriteCount);
    template<typename Entry>
    std::int32_t walkTable(const Entry *next, QStringView foldedTitle) const;
    std::int32_t walkTable(QStringView foldedTitle) const;
    std::uint8_t walkSparse(QStringView foldedTitle, std::uint8_t stopAt) const;
    int sparseEdge(int state, char16_t c) const;
    Hit hitOfOffset(std::int32_t offset) const
    {
        return offset == m_sinkOffset ? Hit::Exclusion
               : offset >= m_favoriteOffset ? Hit::Favorite
                                            : Hit::None;
    }
    template<typename Entry, typename Out>
    void walkEach(const Entry *next, std::span<const QStringView> foldedTitles, Out out) const;
    template<typename Out>
    void walkEach(std::span<const QStringView> foldedTitles, Out out) const;

    bool m_anyFavorite = false;
    bool m_anyExclusion = false;
    bool m_sparse = false;

    // The full table: every state has an edge for every character class.
    int m_classCount = 1;                    // class 0 = a character in no keyword
    std::vector<std::uint16_t> m_asciiClass; // class of each code unit below 128
    std::vector<char16_t> m_otherChars;      // sorted code units >= 128 that occur in keywords
    std::vector<std::uint16_t> m_otherClass;
    // Row offset of a state + class -> the next state's row offset. The rows are those of
    // the automaton over both lists, from 0; then, from m_favoriteOffset, those of the
    // automaton over the exclusions alone, where a walk goes on once it has found a favorite;
    // then the row at m_sinkOffset, where it stays once it has found an exclusion. A table of
    // fewer than 65,535 entries (a few hundred keywords) is kept in 16 bits, half the memory.
    std::vector<std::int32_t> m_next;
    std::vector<std::uint16_t> m_narrowNext;
    bool m_narrow = false;
    std::int32_t m_favoriteOffset = 0;
    std::int32_t m_sinkOffset = 0;

    // The sparse trie: the edges of state s are m_edgeChars/m_edgeTargets from
    // m_edgeStart[s] to m_edgeStart[s + 1], sorted by character; a missing edge follows
    // m_failure.
    std::vector<std::uint8_t> m_accepts;
    std::vector<std::int32_t> m_edgeStart;
    std::vector<char16_t> m_edgeChars;
    std::vector<std::int32_t> m_edgeTargets;
    std::vector<std::int32_t> m_failure;
};

// The matcher of the last two keyword lists asked for, kept while they stay the same: every
// load matches its titles against the same keywords as the load before, and building the
// matcher costs about as much as matching a thousand titles. A session owns one.
class KeptKeywordMatcher
{
public:
    // The matcher of these lists: the kept one when both equal the last lists, else a new one.
    const KeywordMatcher &forLists(const QStringList &favorites, const QStringList &exclusions);

private:
    QStringList m_favorites;
    QStringList m_exclusions;
    std::unique_ptr<const KeywordMatcher> m_matcher;
};

} // namespace varnolt
