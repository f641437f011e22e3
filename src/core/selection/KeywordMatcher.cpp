#include "core/selection/KeywordMatcher.h"

#include "core/releases/ReleaseRows.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_map>

namespace varnolt {

KeywordMatcher::KeywordMatcher(const QStringList &keywords, size_t maxTableEntries)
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
    // Titles come with only their non-ASCII folding done (ReleaseRows::foldKey): A-Z reads as
    // a-z. Folded keywords hold no A-Z, so this changes nothing for folded titles.
    for (char16_t u = u'A'; u <= u'Z'; ++u)
        m_asciiClass[u] = m_asciiClass[u | 0x20];
    std::sort(m_otherChars.begin(), m_otherChars.end());
    m_otherChars.erase(std::unique(m_otherChars.begin(), m_otherChars.end()), m_otherChars.end());
    for (size_t i = 0; i < m_otherChars.size(); ++i)
        m_otherClass.push_back(std::uint16_t(m_classCount++));

    size_t units = 1;
    for (const QString &keyword : std::as_const(folded))
        units += size_t(keyword.size());
    if (units * size_t(m_classCount) > maxTableEntries) {
        m_asciiClass.clear();
        m_otherChars.clear();
        m_otherClass.clear();
        buildSparse(folded);
    } else {
        buildTable(folded);
    }
}

void KeywordMatcher::buildTable(const QStringList &folded)
{
    // The trie: -1 marks a missing edge until the failure links fill it in.
    const int classes = m_classCount;
    m_next.assign(size_t(classes), -1);
    m_accepts.assign(1, 0);
    for (const QString &keyword : folded) {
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

    // Every edge holds its target's row offset: one load per character. An edge into an
    // accepting state leads to one more row, whose edges all lead back to it: once a keyword
    // is found the walk stays found, so walks can run side by side without a test each step.
    m_foundOffset = std::int32_t(m_accepts.size()) * classes;
    for (std::int32_t &target : m_next)
        target = m_accepts[size_t(target)] ? m_foundOffset : target * classes;
    m_next.resize(m_next.size() + size_t(classes), m_foundOffset);
}

void KeywordMatcher::buildSparse(const QStringList &folded)
{
    m_sparse = true;
    // The trie's edges, keyed by state and character while it grows.
    std::unordered_map<std::uint64_t, std::int32_t> edges;
    m_accepts.assign(1, 0);
    for (const QString &keyword : folded) {
        std::int32_t state = 0;
        for (QChar c : keyword) {
            const std::uint64_t key = (std::uint64_t(state) << 16) | c.unicode();
            const auto [it, added] = edges.try_emplace(key, std::int32_t(m_accepts.size()));
            if (added)
                m_accepts.push_back(0);
            state = it->second;
        }
        m_accepts[size_t(state)] = 1;
    }

    // Flattened: the edges of each state side by side, sorted by character.
    std::vector<std::tuple<std::int32_t, char16_t, std::int32_t>> flat;
    flat.reserve(edges.size());
    for (const auto &[key, target] : edges)
        flat.emplace_back(std::int32_t(key >> 16), char16_t(key & 0xFFFF), target);
    std::sort(flat.begin(), flat.end());
    const size_t states = m_accepts.size();
    m_edgeStart.assign(states + 1, 0);
    m_edgeChars.reserve(flat.size());
    m_edgeTargets.reserve(flat.size());
    for (const auto &[state, c, target] : flat) {
        ++m_edgeStart[size_t(state) + 1];
        m_edgeChars.push_back(c);
        m_edgeTargets.push_back(target);
    }
    for (size_t s = 0; s < states; ++s)
        m_edgeStart[s + 1] += m_edgeStart[s];

    // Failure links breadth-first; a state accepts when a keyword ends at it or at a suffix.
    m_failure.assign(states, 0);
    std::vector<std::int32_t> queue;
    queue.reserve(states);
    queue.push_back(0);
    for (size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t state = queue[head];
        for (std::int32_t e = m_edgeStart[size_t(state)]; e < m_edgeStart[size_t(state) + 1]; ++e) {
            const std::int32_t target = m_edgeTargets[size_t(e)];
            std::int32_t failure = 0;
            if (state != 0) {
                for (std::int32_t f = m_failure[size_t(state)];; f = m_failure[size_t(f)]) {
                    const std::int32_t next = sparseEdge(f, m_edgeChars[size_t(e)]);
                    if (next >= 0) {
                        failure = next;
                        break;
                    }
                    if (f == 0)
                        break;
                }
            }
            m_failure[size_t(target)] = failure;
            if (m_accepts[size_t(failure)])
                m_accepts[size_t(target)] = 1;
            queue.push_back(target);
        }
    }
}

int KeywordMatcher::sparseEdge(int state, char16_t c) const
{
    const auto first = m_edgeChars.begin() + m_edgeStart[size_t(state)];
    const auto last = m_edgeChars.begin() + m_edgeStart[size_t(state) + 1];
    const auto it = std::lower_bound(first, last, c);
    if (it == last || *it != c)
        return -1;
    return m_edgeTargets[size_t(it - m_edgeChars.begin())];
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

bool KeywordMatcher::matchesSparse(QStringView foldedTitle) const
{
    std::int32_t state = 0;
    for (QChar ch : foldedTitle) {
        const char16_t c = foldAscii(ch.unicode());
        for (;;) {
            const std::int32_t next = sparseEdge(state, c);
            if (next >= 0) {
                state = next;
                break;
            }
            if (state == 0)
                break;
            state = m_failure[size_t(state)];
        }
        if (m_accepts[size_t(state)])
            return true;
    }
    return false;
}

bool KeywordMatcher::matches(QStringView foldedTitle) const
{
    if (m_empty)
        return false;
    if (m_sparse)
        return matchesSparse(foldedTitle);
    const std::int32_t *next = m_next.data();
    std::int32_t offset = 0;
    for (QChar ch : foldedTitle) {
        offset = next[offset + classOfUnit(ch.unicode())];
        if (offset == m_foundOffset)
            return true;
    }
    return false;
}

void KeywordMatcher::matchEach(std::span<const QStringView> foldedTitles, std::span<bool> found) const
{
    Q_ASSERT(found.size() >= foldedTitles.size());
    const size_t count = foldedTitles.size();
    size_t i = 0;
    if (!m_empty && !m_sparse) {
        // Four walks in step: each step's load waits on the one before it in the same walk,
        // so four independent walks take about the time of one.
        constexpr size_t Lanes = 4;
        const std::int32_t *next = m_next.data();
        for (; i + Lanes <= count; i += Lanes) {
            std::array<const QChar *, Lanes> text;
            std::array<std::int32_t, Lanes> offset{};
            qsizetype shortest = foldedTitles[i].size();
            for (size_t k = 0; k < Lanes; ++k) {
                text[k] = foldedTitles[i + k].data();
                shortest = std::min(shortest, foldedTitles[i + k].size());
            }
            for (qsizetype at = 0; at < shortest; ++at) {
                for (size_t k = 0; k < Lanes; ++k)
                    offset[k] = next[offset[k] + classOfUnit(text[k][at].unicode())];
            }
            // Each walk finishes alone from where it stands.
            for (size_t k = 0; k < Lanes; ++k) {
                const QStringView title = foldedTitles[i + k];
                std::int32_t state = offset[k];
                for (qsizetype at = shortest; at < title.size() && state != m_foundOffset; ++at)
                    state = next[state + classOfUnit(title[at].unicode())];
                found[i + k] = state == m_foundOffset;
            }
        }
    }
    for (; i < count; ++i)
        found[i] = matches(foldedTitles[i]);
}

} // namespace varnolt
