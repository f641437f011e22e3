#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace varnolt {

// Tests a title against keyword lists in one walk over the title (an Aho-Corasick automaton
// over the case-folded keywords). A keyword matches a title when it occurs anywhere in it,
// ignoring case: no word boundaries, no trimming, blanks count.
//
// It holds one keyword list, or two (favorites and exclusions) in one automaton: a title is
// read once for both, and the walk stops at the first exclusion it finds.
//
// An empty keyword matches nothing: a blank line in a keyword file must not tick or untick
// every title. Build once per pass; matching is read-only.
class KeywordMatcher
{
public:
    // What a title holds of a two-list matcher: an exclusion wins over a favorite.
    enum class Hit : std::uint8_t { None, Favorite, Exclusion };

    KeywordMatcher() = default;
    // One list: matches() tells whether any of its keywords occurs; hit() counts them as
    // exclusions.
    explicit KeywordMatcher(const QStringList &keywords);
    // Two lists for hit(); matches() tells whether a keyword of either occurs.
    KeywordMatcher(const QStringList &favorites, const QStringList &exclusions);

    // True when no keyword can match (none given, or all empty).
    bool isEmpty() const { return !m_anyFavorite && !m_anyExclusion; }
    bool hasFavorites() const { return m_anyFavorite; }
    bool hasExclusions() const { return m_anyExclusion; }

    // foldedTitle must be case-folded the way ReleaseRow::foldedTitle is
    // (QString::toCaseFolded), except that A-Z may stand in it: a row's fold key
    // (ReleaseRows::foldKey) will do.
    bool matches(QStringView foldedTitle) const;
    // Exclusion when an exclusion occurs in the title, else Favorite when a favorite does,
    // else None.
    Hit hit(QStringView foldedTitle) const;

private:
    // Bits of State::accepts: a keyword of that list ends at the state or at a suffix of it.
    static constexpr std::uint8_t FavoriteBit = 1;
    static constexpr std::uint8_t ExclusionBit = 2;

    struct Edge
    {
        char16_t c;
        std::int32_t target;
    };
    // A state of the trie: its edges are m_edges[firstEdge .. firstEdge + edgeCount), sorted by
    // character; a character without an edge follows the failure link (the state of the
    // longest proper suffix of this state's text that is a keyword prefix).
    struct State
    {
        std::int32_t firstEdge = 0;
        std::int32_t edgeCount = 0;
        std::int32_t failure = 0;
        std::uint8_t accepts = 0;
    };

    void build(const QStringList &favorites, const QStringList &exclusions);
    // The target of state's edge for c, or -1.
    std::int32_t edge(std::int32_t state, char16_t c) const;
    // The accept bits found along the title, stopping once one of stopAt is found.
    std::uint8_t walk(QStringView foldedTitle, std::uint8_t stopAt) const;

    bool m_anyFavorite = false;
    bool m_anyExclusion = false;
    std::vector<State> m_states; // the root is state 0
    std::vector<Edge> m_edges;
};

} // namespace varnolt
