#include "core/selection/KeywordMatcher.h"

#include <algorithm>

namespace varnolt {

namespace {

// Past this many table entries (16 MB) a keyword list is matched keyword by keyword instead:
// only a list far beyond any user's gets there.
constexpr size_t MaxTableEntries = 4'000'000;

} // namespace

KeywordMatcher::KeywordMatcher(const QStringList &keywords)
{
    QStringList folded;
    folded.reserve(keywords.size());
    for (const QString &keyword : keywords) {
        if (!keyword.isEmpty())
            folded.append(keyword.toCaseFolded());
    }
    if (folded.isEmpty())
        return;
    m_empty = false;

    // Characters that occur in a keyword get a class each; every other character is class 0
    // and always leads back to the root, which keeps the transition table small.
    m_asciiClass.assign(128, 0);
    for (const QString &keyword : std::as_const(folded)) {
        for (QChar c : keyword) {
            const char16_t u = c.unicode();
            if (u < 128) {
                if (m_asciiClass[u] == 0)
                    m_asciiClass[u] = std::uint16_t(m_classCount++);
            } else {
                m_otherChars.push_back(u);
            }
        }
    }
    std::sort(m_otherChars.begin(), m_otherChars.end());
    m_otherChars.erase(std::unique(m_otherChars.begin(), m_otherChars.end()), m_otherChars.end());
    for (size_t i = 0; i < m_otherChars.size(); ++i)
        m_otherClass.push_back(std::uint16_t(m_classCount++));

    size_t units = 1;
    for (const QString &keyword : std::as_const(folded))
        units += size_t(keyword.size());
    if (units * size_t(m_classCount) > MaxTableEntries) {
        m_plain = std::move(folded);
        return;
    }

    // The trie: -1 marks a missing edge until the failure links fill it in.
    const int classes = m_classCount;
    m_next.assign(size_t(classes), -1);
    m_accepts.assign(1, 0);
    for (const QString &keyword : std::as_const(folded)) {
        int state = 0;
        for (QChar c : keyword) {
            const size_t edge = size_t(state) * classes + classOf(c.unicode());
            if (m_next[edge] < 0) {
                m_next[edge] = int(m_accepts.size());
                m_accepts.push_back(0);
                m_next.resize(m_next.size() + classes, -1);
            }
            state = m_next[edge];
        }
        m_accepts[state] = 1;
    }

    // Breadth-first: complete every state's edges from its failure state, so matching never
    // follows a failure link at run time.
    std::vector<int> failure(m_accepts.size(), 0);
    std::vector<int> queue;
    queue.reserve(m_accepts.size());
    for (int c = 0; c < classes; ++c) {
        int &target = m_next[size_t(c)];
        if (target < 0) {
            target = 0;
        } else {
            failure[target] = 0;
            queue.push_back(target);
        }
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int state = queue[head];
        if (m_accepts[failure[state]])
            m_accepts[state] = 1;
        for (int c = 0; c < classes; ++c) {
            int &target = m_next[size_t(state) * classes + c];
            const int viaFailure = m_next[size_t(failure[state]) * classes + c];
            if (target < 0) {
                target = viaFailure;
            } else {
                failure[target] = viaFailure;
                queue.push_back(target);
            }
        }
    }

    // Matching stops at the first keyword found, so an edge into an accepting state becomes
    // -1, and every other edge holds its target's row offset: one load per character.
    for (std::int32_t &target : m_next)
        target = m_accepts[size_t(target)] ? -1 : target * classes;
}

int KeywordMatcher::classOf(char16_t c) const
{
    if (c < 128)
        return m_asciiClass[c];
    const auto it = std::lower_bound(m_otherChars.begin(), m_otherChars.end(), c);
    if (it == m_otherChars.end() || *it != c)
        return 0;
    return m_otherClass[size_t(it - m_otherChars.begin())];
}

bool KeywordMatcher::matches(QStringView foldedTitle) const
{
    if (m_empty)
        return false;
    if (!m_plain.isEmpty()) {
        return std::any_of(m_plain.cbegin(), m_plain.cend(),
                           [&](const QString &keyword) { return foldedTitle.contains(keyword); });
    }
    const std::int32_t *next = m_next.data();
    const std::uint16_t *ascii = m_asciiClass.data();
    std::int32_t offset = 0;
    for (QChar ch : foldedTitle) {
        const char16_t u = ch.unicode();
        offset = next[offset + (u < 128 ? ascii[u] : classOf(u))];
        if (offset < 0)
            return true;
    }
    return false;
}

} // namespace varnolt
