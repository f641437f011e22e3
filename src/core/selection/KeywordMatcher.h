#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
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
    KeywordMatcher() = default;
    explicit KeywordMatcher(const QStringList &keywords);

    // True when no keyword can match (none given, or all empty).
    bool isEmpty() const { return m_empty; }

    // foldedTitle must be case-folded the way ReleaseRow::foldedTitle is
    // (QString::toCaseFolded).
    bool matches(QStringView foldedTitle) const;

private:
    int classOf(char16_t c) const;

    bool m_empty = true;
    QStringList m_plain; // the folded keywords, when the list is too large for a table
    int m_classCount = 1;                 // class 0 = a character in no keyword
    std::vector<std::uint16_t> m_asciiClass; // class of each code unit below 128
    std::vector<char16_t> m_otherChars;   // sorted code units >= 128 that occur in keywords
    std::vector<std::uint16_t> m_otherClass;
    // Row offset of a state + class -> the next state's row offset, or -1 once a keyword
    // has been found.
    std::vector<std::int32_t> m_next;
    std::vector<std::uint8_t> m_accepts; // while building: a keyword ends here (or at a suffix)
};

} // namespace varnolt
