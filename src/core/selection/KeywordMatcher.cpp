/*
 * Builds and runs a keyword automaton. build() inserts every non-empty case-folded keyword into a
 * trie and marks its end state with its list's bit. It then packs each state's edges into one
 * sorted array and sets the failure links breadth-first, merging accept bits along them. walk()
 * reads a title once, following an edge or falling back along failure links, and ORs the accept
 * bits of each state it reaches; matches() and hit() differ only in when the walk may stop.
 */
#include "core/selection/KeywordMatcher.h"

#include "core/releases/TitleFold.h"

#include <algorithm>

namespace varnolt {

KeywordMatcher::KeywordMatcher(const QStringList &keywords)
{
    // A one-list matcher passes its keywords as the exclusion list, so hit() reports them as
    // Exclusion.
    build(QStringList(), keywords);
}

KeywordMatcher::KeywordMatcher(const QStringList &favorites, const QStringList &exclusions)
{
    build(favorites, exclusions);
}

void KeywordMatcher::build(const QStringList &favorites, const QStringList &exclusions)
{
    // The trie over both lists, each state's edges in a list of their own while it grows.
    std::vector<std::vector<Edge>> edges(1);
    m_states.assign(1, State());
    // Keywords share prefixes: after "bat", inserting "batman" adds only three states. Each new
    // state gets an empty edge list in edges and a State in m_states at the same index, so the two
    // vectors stay aligned.
    const auto insert = [&](const QString &keyword, std::uint8_t bit) {
        std::int32_t state = 0;
        for (const QChar ch : keyword.toCaseFolded()) {
            const char16_t c = ch.unicode();
            const std::vector<Edge> &out = edges[size_t(state)];
            const auto it = std::find_if(out.begin(), out.end(),
                                         [c](const Edge &e) { return e.c == c; });
            if (it != out.end()) {
                state = it->target;
                continue;
            }
            const auto added = std::int32_t(m_states.size());
            edges[size_t(state)].push_back({c, added});
            edges.emplace_back();
            m_states.emplace_back();
            state = added;
        }
        // A keyword found in both lists ends at the same state and sets both bits there.
        m_states[size_t(state)].accepts |= bit;
    };
    for (const QString &keyword : favorites) {
        // An empty keyword would mark the root itself as accepting and match every title, so it is
        // skipped and sets no m_any flag.
        if (!keyword.isEmpty()) {
            insert(keyword, FavoriteBit);
            m_anyFavorite = true;
        }
    }
    for (const QString &keyword : exclusions) {
        if (!keyword.isEmpty()) {
            insert(keyword, ExclusionBit);
            m_anyExclusion = true;
        }
    }

    // Flattened: the edges of each state side by side, sorted by character.
    for (size_t s = 0; s < edges.size(); ++s) {
        std::vector<Edge> &out = edges[s];
        // Sorting each state's edges lets edge() find a character by binary search.
        std::sort(out.begin(), out.end(), [](const Edge &a, const Edge &b) { return a.c < b.c; });
        m_states[s].firstEdge = std::int32_t(m_edges.size());
        m_states[s].edgeCount = std::int32_t(out.size());
        m_edges.insert(m_edges.end(), out.begin(), out.end());
    }

    // Failure links breadth-first, so that a state's failure (a shorter text) is done before
    // it; a state accepts what ends at it or at its failure.
    std::vector<std::int32_t> queue;
    queue.reserve(m_states.size());
    queue.push_back(0);
    for (size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t state = queue[head];
        const State &from = m_states[size_t(state)];
        for (std::int32_t e = from.firstEdge; e < from.firstEdge + from.edgeCount; ++e) {
            const Edge &edge = m_edges[size_t(e)];
            std::int32_t failure = 0;
            // The root's children fail to the root. A deeper state follows its parent's failure
            // chain until some state has an edge for the same character: with keywords "ab" and
            // "bc", state "ab" fails to "b", so its child "abc" fails to "bc".
            if (state != 0) {
                for (std::int32_t f = from.failure;; f = m_states[size_t(f)].failure) {
                    const std::int32_t next = this->edge(f, edge.c);
                    if (next >= 0) {
                        failure = next;
                        break;
                    }
                    if (f == 0)
                        break;
                }
            }
            State &target = m_states[size_t(edge.target)];
            target.failure = failure;
            // The failure state is shallower, so it was finished earlier in the queue and already
            // holds the bits of all its own suffixes; OR-ing them in here lets walk() read one
            // state's bits instead of following the chain.
            target.accepts |= m_states[size_t(failure)].accepts;
            queue.push_back(edge.target);
        }
    }
}

std::int32_t KeywordMatcher::edge(std::int32_t state, char16_t c) const
{
    const State &s = m_states[size_t(state)];
    const auto first = m_edges.begin() + s.firstEdge;
    const auto last = first + s.edgeCount;
    // Binary search over this state's slice of m_edges, sorted by character in build().
    const auto it = std::lower_bound(first, last, c, [](const Edge &e, char16_t u) { return e.c < u; });
    return it != last && it->c == c ? it->target : -1;
}

std::uint8_t KeywordMatcher::walk(QStringView foldedTitle, std::uint8_t stopAt) const
{
    // A default-built matcher has no states at all, so the walk must not start; an empty matcher
    // matches nothing anyway.
    if (isEmpty())
        return 0;
    std::int32_t state = 0;
    std::uint8_t found = 0;
    for (const QChar ch : foldedTitle) {
        // A fold key may hold A-Z: they read as a-z, as the folded keywords hold them.
        const char16_t c = foldAscii(ch.unicode());
        std::int32_t next = edge(state, c);
        // Falls back along failure links until some state has an edge for c; at the root without
        // one, next stays -1 and the max below puts the walk back at the root.
        while (next < 0 && state != 0) {
            state = m_states[size_t(state)].failure;
            next = edge(state, c);
        }
        state = std::max(next, 0);
        found |= m_states[size_t(state)].accepts;
        // Stopping early is only sound for a bit nothing can outrank: matches() stops at either
        // bit, hit() only at an exclusion, since an exclusion may still follow a favorite.
        if (found & stopAt)
            break;
    }
    return found;
}

bool KeywordMatcher::matches(QStringView foldedTitle) const
{
    return walk(foldedTitle, FavoriteBit | ExclusionBit) != 0;
}

KeywordMatcher::Hit KeywordMatcher::hit(QStringView foldedTitle) const
{
    // The exclusion bit is tested first, so a title holding both a favorite and an exclusion
    // reports Exclusion.
    const std::uint8_t found = walk(foldedTitle, ExclusionBit);
    return (found & ExclusionBit) ? Hit::Exclusion
           : (found & FavoriteBit) ? Hit::Favorite
                                   : Hit::None;
}

} // namespace varnolt
