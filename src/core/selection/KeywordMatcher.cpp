#include "core/selection/KeywordMatcher.h"

#include "core/releases/ReleaseRows.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace varnolt {

namespace {

// The keywords case-folded, empty ones left out (they match nothing).
QStringList foldedKeywords(const QStringList &keywords)
{
    QStringList folded;
    folded.reserve(keywords.size());
    for (const QString &keyword : keywords) {
        if (!keyword.isEmpty())
            folded.append(keyword.toCaseFolded());
    }
    return folded;
}

// The states of a trie over keywords, its root included: one per distinct prefix. Counted
// ahead so that the table is allocated once, at its size.
size_t trieStates(const QStringList &keywords)
{
    std::vector<std::u16string_view> sorted;
    sorted.reserve(size_t(keywords.size()));
    for (const QString &keyword : keywords)
        sorted.emplace_back(reinterpret_cast<const char16_t *>(keyword.constData()),
                            size_t(keyword.size()));
    std::sort(sorted.begin(), sorted.end());
    size_t states = 1;
    std::u16string_view previous;
    for (const std::u16string_view keyword : sorted) {
        const size_t shorter = std::min(keyword.size(), previous.size());
        size_t shared = 0;
        while (shared < shorter && keyword[shared] == previous[shared])
            ++shared;
        states += keyword.size() - shared;
        previous = keyword;
    }
    return states;
}

} // namespace

KeywordMatcher::KeywordMatcher(const QStringList &keywords, size_t maxTableEntries)
{
    build(QStringList(), keywords, maxTableEntries);
}

KeywordMatcher::KeywordMatcher(const QStringList &favorites, const QStringList &exclusions,
                               size_t maxTableEntries)
{
    build(favorites, exclusions, maxTableEntries);
}

void KeywordMatcher::build(const QStringList &favorites, const QStringList &exclusions,
                           size_t maxTableEntries)
{
    // Both lists in one automaton, the favorites first.
    QStringList all = foldedKeywords(favorites);
    const int favoriteCount = int(all.size());
    const QStringList excluded = foldedKeywords(exclusions);
    all.append(excluded);
    m_anyFavorite = favoriteCount > 0;
    m_anyExclusion = !excluded.isEmpty();
    if (all.isEmpty())
        return;

    // Characters that occur in a keyword get a class each; every other character is class 0
    // and always leads back to the root, which keeps the transition table small.
    m_asciiClass.assign(128, 0);
    for (const QString &keyword : std::as_const(all)) {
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

    // Without favorites no walk ever needs the exclusions' own automaton.
    const size_t allStates = trieStates(all);
    const size_t exclusionStates = m_anyFavorite ? trieStates(excluded) : 0;
    const size_t rows = allStates + exclusionStates + 1;
    if (rows * size_t(m_classCount) > maxTableEntries) {
        m_asciiClass.clear();
        m_otherChars.clear();
        m_otherClass.clear();
        buildSparse(all, favoriteCount);
    } else {
        m_narrow = rows * size_t(m_classCount) < 0xFFFF;
        if (m_narrow)
            buildTable(m_narrowNext, all, excluded, favoriteCount, allStates, exclusionStates);
        else
            buildTable(m_next, all, excluded, favoriteCount, allStates, exclusionStates);
    }
}

template<typename Entry>
void KeywordMatcher::buildTable(std::vector<Entry> &next, const QStringList &all,
                                const QStringList &exclusions, int favoriteCount,
                                size_t allStates, size_t exclusionStates)
{
    // The tries: Missing marks a missing edge until the failure links fill it in. States are
    // numbered across both automata (the exclusions' own from allStates on).
    constexpr Entry Missing = Entry(-1);
    const int classes = m_classCount;
    const int exclusionRoot = int(allStates);
    next.assign((allStates + exclusionStates + 1) * size_t(classes), Missing);
    m_accepts.assign(allStates + exclusionStates, 0);
    const auto insert = [&](const QString &keyword, int root, int &free, std::uint8_t bit) {
        int state = root;
        for (QChar c : keyword) {
            Entry &edge = next[size_t(state) * classes + classOf(c.unicode())];
            if (edge == Missing)
                edge = Entry(free++);
            state = edge;
        }
        m_accepts[size_t(state)] |= bit;
    };
    int free = 1;
    for (qsizetype k = 0; k < all.size(); ++k)
        insert(all[k], 0, free, k < favoriteCount ? FavoriteBit : ExclusionBit);
    Q_ASSERT(size_t(free) == allStates);
    std::vector<std::int32_t> failure(m_accepts.size(), 0);
    // For each state of the automaton over both lists, the state of the exclusions' own
    // automaton after the same text: where a walk goes on from it once a favorite is found.
    std::vector<std::int32_t> exclusionState;
    if (exclusionStates > 0) {
        free = exclusionRoot + 1;
        for (const QString &keyword : exclusions)
            insert(keyword, exclusionRoot, free, ExclusionBit);
        Q_ASSERT(size_t(free) == allStates + exclusionStates);
        completeTable(next, exclusionRoot, failure, nullptr);
        exclusionState.assign(allStates, 0);
        exclusionState[0] = exclusionRoot;
        completeTable(next, 0, failure, &exclusionState);
    } else {
        completeTable(next, 0, failure, nullptr);
    }

    // Every edge holds its target's row offset: one load per character. An edge into a state
    // where a favorite ends leads into the exclusions' automaton, so the walk remembers it
    // found one by where it stands. An edge into a state where an exclusion ends leads to the
    // last row, whose edges all lead back to it: once an exclusion is found the walk stays
    // there, so walks can run side by side without a test each step.
    m_favoriteOffset = std::int32_t(allStates) * classes;
    m_sinkOffset = std::int32_t(allStates + exclusionStates) * classes;
    for (size_t at = 0; at < size_t(m_sinkOffset); ++at) {
        const std::int32_t target = next[at];
        const std::uint8_t accepts = m_accepts[size_t(target)];
        if (accepts & ExclusionBit)
            next[at] = Entry(m_sinkOffset);
        else if (accepts & FavoriteBit)
            next[at] = Entry(exclusionState[size_t(target)] * classes);
        else
            next[at] = Entry(target * classes);
    }
    std::fill(next.begin() + m_sinkOffset, next.end(), Entry(m_sinkOffset));
    m_accepts = {};
}

// Breadth-first from root: completes every state's edges from its failure state, so matching
// never follows a failure link at run time. With exclusionState, also fills it for each state
// found from the state it is found from.
template<typename Entry>
void KeywordMatcher::completeTable(std::vector<Entry> &table, int root,
                                   std::vector<std::int32_t> &failure,
                                   std::vector<std::int32_t> *exclusionState)
{
    constexpr Entry Missing = Entry(-1);
    const int classes = m_classCount;
    Entry *next = table.data();
    std::vector<std::int32_t> queue;
    for (int c = 0; c < classes; ++c) {
        Entry &target = next[size_t(root) * classes + c];
        if (target == Missing) {
            target = Entry(root);
        } else {
            failure[size_t(target)] = root;
            if (exclusionState) {
                const std::int32_t from = (*exclusionState)[size_t(root)];
                (*exclusionState)[size_t(target)] = next[size_t(from) * classes + c];
            }
            queue.push_back(target);
        }
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t state = queue[head];
        const std::int32_t fail = failure[size_t(state)];
        m_accepts[size_t(state)] |= m_accepts[size_t(fail)];
        for (int c = 0; c < classes; ++c) {
            Entry &target = next[size_t(state) * classes + c];
            const Entry viaFailure = next[size_t(fail) * classes + c];
            if (target == Missing) {
                target = viaFailure;
            } else {
                failure[size_t(target)] = viaFailure;
                if (exclusionState) {
                    const std::int32_t from = (*exclusionState)[size_t(state)];
                    (*exclusionState)[size_t(target)] = next[size_t(from) * classes + c];
                }
                queue.push_back(target);
            }
        }
    }
}

void KeywordMatcher::buildSparse(const QStringList &all, int favoriteCount)
{
    m_sparse = true;
    // The trie's edges, keyed by state and character while it grows.
    std::unordered_map<std::uint64_t, std::int32_t> edges;
    m_accepts.assign(1, 0);
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString &keyword = all[k];
        std::int32_t state = 0;
        for (QChar c : keyword) {
            const std::uint64_t key = (std::uint64_t(state) << 16) | c.unicode();
            const auto [it, added] = edges.try_emplace(key, std::int32_t(m_accepts.size()));
            if (added)
                m_accepts.push_back(0);
            state = it->second;
        }
        m_accepts[size_t(state)] |= k < favoriteCount ? FavoriteBit : ExclusionBit;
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

    // Failure links breadth-first; a state accepts what ends at it or at a suffix of it.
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
            m_accepts[size_t(target)] |= m_accepts[size_t(failure)];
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

std::uint8_t KeywordMatcher::walkSparse(QStringView foldedTitle, std::uint8_t stopAt) const
{
    std::int32_t state = 0;
    std::uint8_t found = 0;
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
        found |= m_accepts[size_t(state)];
        if (found & stopAt)
            break;
    }
    return found;
}

template<typename Entry>
std::int32_t KeywordMatcher::walkTable(const Entry *next, QStringView foldedTitle) const
{
    std::int32_t offset = 0;
    for (QChar ch : foldedTitle) {
        offset = next[offset + classOfUnit(ch.unicode())];
        if (offset == m_sinkOffset)
            break;
    }
    return offset;
}

std::int32_t KeywordMatcher::walkTable(QStringView foldedTitle) const
{
    return m_narrow ? walkTable(m_narrowNext.data(), foldedTitle)
                    : walkTable(m_next.data(), foldedTitle);
}

bool KeywordMatcher::matches(QStringView foldedTitle) const
{
    if (isEmpty())
        return false;
    if (m_sparse)
        return walkSparse(foldedTitle, FavoriteBit | ExclusionBit) != 0;
    return walkTable(foldedTitle) >= m_favoriteOffset;
}

KeywordMatcher::Hit KeywordMatcher::hit(QStringView foldedTitle) const
{
    if (isEmpty())
        return Hit::None;
    if (m_sparse) {
        const std::uint8_t found = walkSparse(foldedTitle, ExclusionBit);
        return (found & ExclusionBit) ? Hit::Exclusion
               : (found & FavoriteBit) ? Hit::Favorite
                                       : Hit::None;
    }
    return hitOfOffset(walkTable(foldedTitle));
}

template<typename Out>
void KeywordMatcher::walkEach(std::span<const QStringView> foldedTitles, Out out) const
{
    if (m_narrow)
        walkEach(m_narrowNext.data(), foldedTitles, out);
    else
        walkEach(m_next.data(), foldedTitles, out);
}

template<typename Entry, typename Out>
void KeywordMatcher::walkEach(const Entry *next, std::span<const QStringView> foldedTitles,
                              Out out) const
{
    const size_t count = foldedTitles.size();
    size_t i = 0;
    // Four walks in step: each step's load waits on the one before it in the same walk,
    // so four independent walks take about the time of one.
    constexpr size_t Lanes = 4;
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
            for (qsizetype at = shortest; at < title.size() && state != m_sinkOffset; ++at)
                state = next[state + classOfUnit(title[at].unicode())];
            out(i + k, state);
        }
    }
    for (; i < count; ++i)
        out(i, walkTable(next, foldedTitles[i]));
}

void KeywordMatcher::matchEach(std::span<const QStringView> foldedTitles, std::span<bool> found) const
{
    Q_ASSERT(found.size() >= foldedTitles.size());
    if (isEmpty() || m_sparse) {
        for (size_t i = 0; i < foldedTitles.size(); ++i)
            found[i] = matches(foldedTitles[i]);
        return;
    }
    walkEach(foldedTitles, [&](size_t i, std::int32_t offset) {
        found[i] = offset >= m_favoriteOffset;
    });
}

void KeywordMatcher::hitEach(std::span<const QStringView> foldedTitles, std::span<Hit> hits) const
{
    Q_ASSERT(hits.size() >= foldedTitles.size());
    if (isEmpty() || m_sparse) {
        for (size_t i = 0; i < foldedTitles.size(); ++i)
            hits[i] = hit(foldedTitles[i]);
        return;
    }
    walkEach(foldedTitles, [&](size_t i, std::int32_t offset) { hits[i] = hitOfOffset(offset); });
}

const KeywordMatcher &KeptKeywordMatcher::forLists(const QStringList &favorites,
                                                  const QStringList &exclusions)
{
    // Equal lists compare at once when they share their data, as the session's lists do.
    if (!m_matcher || m_favorites != favorites || m_exclusions != exclusions) {
        m_matcher = std::make_unique<const KeywordMatcher>(favorites, exclusions);
        m_favorites = favorites;
        m_exclusions = exclusions;
    }
    return *m_matcher;
}

} // namespace varnolt
