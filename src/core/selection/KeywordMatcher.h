#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace varnolt {

// Tests a title against a whole keyword list in one walk over the title (an Aho-Corasick
// automaton over the case-folded keywords). A keyword matches a title when it occurs
// anywhere in it, ignoring case: no word boundaries, no trimming, blanks count.
//
// An empty keyword matches nothing: a blank line in a keyword file must not tick or untick
// every title. Build once per pass; matching is read-only and cheap.
class KeywordMatcher
{
public:
    // Past this many entries (16 MB) the full transition table gives way to a trie with
    // sorted edges, which stays one pass per title at any list size.
    static constexpr size_t DefaultMaxTableEntries = 4'000'000;

    KeywordMatcher() = default;
    explicit KeywordMatcher(const QStringList &keywords,
                            size_t maxTableEntries = DefaultMaxTableEntries);

    // True when no keyword can match (none given, or all empty).
    bool isEmpty() const { return m_empty; }

    // foldedTitle must be case-folded the way ReleaseRow::foldedTitle is
    // (QString::toCaseFolded), except that A-Z may stand in it: a row's fold key
    // (ReleaseRows::foldKey) will do.
    bool matches(QStringView foldedTitle) const;
    // matches() for many titles: found[i] for foldedTitles[i].
    void matchEach(std::span<const QStringView> foldedTitles, std::span<bool> found) const;

private:
    int classOf(char16_t c) const;
    int classOfUnit(char16_t c) const { return c < 128 ? m_asciiClass[c] : classOf(c); }
    void buildTable(const QStringList &folded);
    void buildSparse(const QStringList &folded);
    bool matchesSparse(QStringView foldedTitle) const;
    int sparseEdge(int state, char16_t c) const;

    bool m_empty = true;
    bool m_sparse = false;

    // The full table: every state has an edge for every character class.
    int m_classCount = 1;                    // class 0 = a character in no keyword
    std::vector<std::uint16_t> m_asciiClass; // class of each code unit below 128
    std::vector<char16_t> m_otherChars;      // sorted code units >= 128 that occur in keywords
    std::vector<std::uint16_t> m_otherClass;
    // Row offset of a state + class -> the next state's row offset; m_foundOffset once a
    // keyword has been found.
    std::vector<std::int32_t> m_next;
    std::int32_t m_foundOffset = -1;
    std::vector<std::uint8_t> m_accepts; // a keyword ends here (or at a suffix)

    // The sparse trie: the edges of state s are m_edgeChars/m_edgeTargets from
    // m_edgeStart[s] to m_edgeStart[s + 1], sorted by character; a missing edge follows
    // m_failure. m_accepts serves both forms.
    std::vector<std::int32_t> m_edgeStart;
    std::vector<char16_t> m_edgeChars;
    std::vector<std::int32_t> m_edgeTargets;
    std::vector<std::int32_t> m_failure;
};

} // namespace varnolt
