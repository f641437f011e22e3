#include "core/common/TitleList.h"

#include <algorithm>

namespace varnolt {

// Lists are built in half-full chunks, so that inserts find room; a chunk that has shrunk
// below a quarter of the fill joins a neighbour, so that removals cannot leave a long table
// of tiny chunks.
qsizetype TitleList::chunkFill(qsizetype size)
{
    qsizetype fill = 32;
    while (fill < 1024 && fill * fill < size)
        fill *= 2;
    return fill;
}

void TitleList::expectSize(qsizetype expected)
{
    if (!d)
        d.reset(new Data);
    d->expected = expected;
}

TitleList::TitleList(const QStringList &titles)
{
    appendChunks(titles);
}

TitleList::TitleList(std::initializer_list<QString> titles)
{
    for (const QString &title : titles)
        append(title);
}

void TitleList::appendChunks(const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    if (!d)
        d.reset(new Data);
    Data *p = d.data();
    const qsizetype fill = chunkFill(titles.size());
    if (titles.size() <= 2 * fill && p->chunks.empty()) {
        p->chunks.push_back(titles); // shared as it is: no title copied
    } else {
        for (qsizetype i = 0; i < titles.size(); i += fill)
            p->chunks.push_back(titles.mid(i, fill));
    }
    p->size += titles.size();
}

std::pair<size_t, qsizetype> TitleList::find(qsizetype i) const
{
    const std::vector<QStringList> &chunks = d->chunks;
    size_t c = 0;
    // A walk over the chunks' sizes: a few hundred at most for the longest weeks.
    while (c + 1 < chunks.size() && i >= chunks[c].size()) {
        i -= chunks[c].size();
        ++c;
    }
    return {c, i};
}

const QString &TitleList::at(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < size());
    const auto [c, at] = find(i);
    return d->chunks[c].at(at);
}

bool TitleList::contains(const QString &title) const
{
    if (!d)
        return false;
    return std::any_of(d->chunks.begin(), d->chunks.end(),
                       [&title](const QStringList &chunk) { return chunk.contains(title); });
}

QStringList TitleList::toList() const
{
    if (!d)
        return {};
    if (d->chunks.size() == 1)
        return d->chunks.front();
    QStringList out;
    out.reserve(d->size);
    for (const QStringList &chunk : d->chunks)
        out.append(chunk);
    return out;
}

void TitleList::insert(qsizetype i, const QString &title)
{
    Q_ASSERT(i >= 0 && i <= size());
    if (isEmpty()) {
        append(title);
        return;
    }
    auto [c, at] = find(i);
    const qsizetype fill = this->fill();
    Data *p = d.data(); // copies the table of chunks if it is shared, not the chunks
    if (p->chunks[c].size() >= 2 * fill) {
        // Split the full chunk in two halves, and insert into the half that holds the place.
        QStringList &full = p->chunks[c];
        const qsizetype half = full.size() / 2;
        QStringList back = full.mid(half);
        full.resize(half);
        p->chunks.insert(p->chunks.begin() + qsizetype(c) + 1, std::move(back));
        if (at > half) {
            ++c;
            at -= half;
        }
    }
    p->chunks[c].insert(at, title);
    ++p->size;
}

void TitleList::removeAt(qsizetype i)
{
    Q_ASSERT(i >= 0 && i < size());
    const auto [c, at] = find(i);
    const qsizetype fill = this->fill();
    Data *p = d.data();
    std::vector<QStringList> &chunks = p->chunks;
    chunks[c].removeAt(at);
    --p->size;
    if (chunks[c].isEmpty()) {
        chunks.erase(chunks.begin() + qsizetype(c));
    } else if (chunks[c].size() < fill / 4 && chunks.size() > 1) {
        // Join the small chunk with its next neighbour (or the one before, at the end) when
        // both fit in one.
        const size_t first = c + 1 < chunks.size() ? c : c - 1;
        if (chunks[first].size() + chunks[first + 1].size() <= 2 * fill) {
            chunks[first].append(chunks[first + 1]);
            chunks.erase(chunks.begin() + qsizetype(first) + 1);
        }
    }
    if (p->size == 0)
        d.reset();
}

void TitleList::append(const QString &title)
{
    if (!d)
        d.reset(new Data);
    const qsizetype fill = this->fill();
    Data *p = d.data();
    if (p->chunks.empty() || p->chunks.back().size() >= fill) {
        p->chunks.emplace_back();
        p->chunks.back().reserve(fill);
    }
    p->chunks.back().append(title);
    ++p->size;
}

void TitleList::appendChunk(QStringList &&titles)
{
    Q_ASSERT(!titles.isEmpty());
    if (!d)
        d.reset(new Data);
    Data *p = d.data();
    p->size += titles.size();
    p->chunks.push_back(std::move(titles));
}

bool operator==(const TitleList &a, const TitleList &b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 0 || a.d == b.d)
        return true;
    // Both walked side by side; their chunks need not lie alike.
    const std::vector<QStringList> &other = b.d->chunks;
    size_t c = 0;
    qsizetype at = 0;
    for (const QStringList &chunk : a.d->chunks) {
        for (const QString &title : chunk) {
            if (at == other[c].size()) {
                ++c;
                at = 0;
            }
            if (title != other[c].at(at++))
                return false;
        }
    }
    return true;
}

bool operator==(const TitleList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 0)
        return true;
    qsizetype i = 0;
    for (const QStringList &chunk : a.d->chunks) {
        for (const QString &title : chunk) {
            if (title != b.at(i++))
                return false;
        }
    }
    return true;
}

} // namespace varnolt
