#include "core/releases/ReleaseRows.h"

#include "core/common/Lanes.h"
#include "core/platform/Val.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace varnolt {

namespace {

quint32 unitCount(qsizetype size)
{
    // A field of four thousand million characters would not fit in memory as read.
    Q_ASSERT(size <= qsizetype(std::numeric_limits<quint32>::max()));
    return quint32(size);
}

quint32 unitCount(QStringView text)
{
    return unitCount(text.size());
}

quint32 unitCount(QLatin1StringView text)
{
    return unitCount(text.size());
}

// Where a row's texts start in the block, from the sizes of those before them (each text is
// followed by a 0).
qsizetype codeFrom(quint32 titleSize)
{
    return qsizetype(titleSize) + 1;
}

qsizetype priceFrom(quint32 titleSize, quint32 codeSize)
{
    return codeFrom(titleSize) + codeSize + 1;
}

qsizetype foldedFrom(quint32 titleSize, quint32 codeSize, quint32 priceSize)
{
    return priceFrom(titleSize, codeSize) + priceSize + 1;
}

using Bytes4 = std::uint8_t __attribute__((vector_size(4)));
using Units4 = std::uint16_t __attribute__((vector_size(8)));

// The n bytes at from widened into n units at out. Fields are short (a code of nine
// characters, a price of four): a field of 4 to 16 bytes is two loads that overlap in its
// middle, reading nothing outside it.
void widenInto(const char *from, qsizetype n, QChar *out)
{
    if (n >= 16) {
        qsizetype k = 0;
        for (; k + 16 <= n; k += 16)
            storeWidened(loadLanes<Bytes16>(from + k), out + k);
        if (k < n)
            storeWidened(loadLanes<Bytes16>(from + n - 16), out + n - 16);
    } else if (n >= 8) {
        const Units8 head = __builtin_convertvector(loadLanes<Bytes8>(from), Units8);
        const Units8 tail = __builtin_convertvector(loadLanes<Bytes8>(from + n - 8), Units8);
        std::memcpy(static_cast<void *>(out), &head, sizeof head);
        std::memcpy(static_cast<void *>(out + n - 8), &tail, sizeof tail);
    } else if (n >= 4) {
        const Units4 head = __builtin_convertvector(loadLanes<Bytes4>(from), Units4);
        const Units4 tail = __builtin_convertvector(loadLanes<Bytes4>(from + n - 4), Units4);
        std::memcpy(static_cast<void *>(out), &head, sizeof head);
        std::memcpy(static_cast<void *>(out + n - 4), &tail, sizeof tail);
    } else {
        for (qsizetype k = 0; k < n; ++k)
            out[k] = QLatin1Char(from[k]);
    }
}

} // namespace

ReleaseRows::Entries::Entries(const Entries &other)
{
    for (qsizetype done = 0; done < other.m_size; done += PieceRows) {
        addPiece();
        const qsizetype rows = std::min(PieceRows, other.m_size - done);
        std::memcpy(m_pieces[m_pieceCount - 1], other.m_pieces[m_pieceCount - 1],
                    size_t(rows) * sizeof(Entry));
        m_size += rows;
    }
}

ReleaseRows::Entries::Entries(Entries &&other) noexcept
{
    swap(other);
}

ReleaseRows::Entries &ReleaseRows::Entries::operator=(Entries other) noexcept
{
    swap(other);
    return *this;
}

void ReleaseRows::Entries::swap(Entries &other) noexcept
{
    std::swap(m_pieces, other.m_pieces);
    std::swap(m_size, other.m_size);
    std::swap(m_pieceCount, other.m_pieceCount);
    std::swap(m_lastSqueezed, other.m_lastSqueezed);
}

ReleaseRows::Entries::~Entries()
{
    for (qsizetype k = 0; k < m_pieceCount; ++k)
        std::free(m_pieces[k]);
    std::free(m_pieces);
}

void ReleaseRows::Entries::makeRoom()
{
    const bool full = (m_size & (PieceRows - 1)) == 0;
    if (m_lastSqueezed && !full) {
        void *const grown = std::realloc(m_pieces[m_pieceCount - 1], size_t(PieceRows) * sizeof(Entry));
        Q_CHECK_PTR(grown);
        m_pieces[m_pieceCount - 1] = static_cast<Entry *>(grown);
    } else {
        addPiece();
    }
    m_lastSqueezed = false;
}

void ReleaseRows::Entries::addPiece()
{
    // The list of pieces grows by doubling; it holds a pointer per 2,048 rows.
    if ((m_pieceCount & (m_pieceCount - 1)) == 0) {
        void *const grown = std::realloc(m_pieces, size_t(std::max<qsizetype>(1, m_pieceCount * 2))
                                                       * sizeof(Entry *));
        Q_CHECK_PTR(grown); // as a QList that cannot grow
        m_pieces = static_cast<Entry **>(grown);
    }
    void *const piece = std::malloc(size_t(PieceRows) * sizeof(Entry));
    Q_CHECK_PTR(piece);
    m_pieces[m_pieceCount++] = static_cast<Entry *>(piece);
}

void ReleaseRows::Entries::squeeze()
{
    if (m_pieceCount == 0 || m_lastSqueezed)
        return;
    const qsizetype inLast = m_size - (m_pieceCount - 1) * PieceRows;
    if (inLast == PieceRows)
        return;
    // Shrinking a heap block leaves it where it is.
    void *const shrunk = std::realloc(m_pieces[m_pieceCount - 1], size_t(inLast) * sizeof(Entry));
    Q_CHECK_PTR(shrunk);
    m_pieces[m_pieceCount - 1] = static_cast<Entry *>(shrunk);
    m_lastSqueezed = true;
}

qsizetype ReleaseRows::usedInLastBlock() const
{
    if (m_entries.size() == 0)
        return 0;
    const Entry &e = m_entries[m_entries.size() - 1];
    Q_ASSERT(qsizetype(e.block) == m_blocks.size() - 1);
    return qsizetype(e.offset) + foldedFrom(e.titleSize, e.codeSize, e.priceSize)
           + (e.foldedSize == 0 ? 0 : qsizetype(e.foldedSize) + 1);
}

void ReleaseRows::squeeze()
{
    m_entries.squeeze();
    m_room = Room();
    if (!m_blocks.isEmpty()) {
        // Shrunk to its rows (a block held elsewhere too is copied that far, as a change would).
        QString &last = m_blocks.last();
        last.resize(usedInLastBlock());
        last.squeeze();
    }
    m_blocks.squeeze();
}

void ReleaseRows::findRoom(qsizetype units)
{
    // A row's texts stay in one block; a row longer than a block gets one of its own. The
    // last block's room is taken again only where nothing else holds the block (a copy of
    // these rows may write there too; taking a list of blocks that a copy shares for our own
    // makes every block shared).
    if (!m_blocks.isEmpty()) {
        QString &last = m_blocks.last();
        if (last.isDetached()) {
            const qsizetype used = usedInLastBlock();
            if (last.size() - used >= units) {
                m_room.begin = last.data();
                m_room.at = m_room.begin + used;
                m_room.end = m_room.begin + last.size();
                return;
            }
        }
    }
    m_blocks.append(QString(std::max(units, BlockUnits), Qt::Uninitialized));
    QString &block = m_blocks.last();
    m_room.begin = m_room.at = block.data();
    m_room.end = m_room.begin + block.size();
}

void ReleaseRows::append(QStringView title, QStringView code, QStringView price, bool ticked)
{
    // Nearly every title is ASCII, whose folding is lowering A-Z: readers do that on the fly.
    const QString folded = isAscii(title) ? QString() : title.toString().toCaseFolded();
    const qsizetype units = title.size() + code.size() + price.size() + 3
                            + (folded.isEmpty() ? 0 : folded.size() + 1);
    QChar *out = nullptr;
    Entry entry = startRow(units, unitCount(title), unitCount(code), unitCount(price), out);
    entry.foldedSize = folded.isEmpty() ? 0 : unitCount(folded);
    entry.priceCents = qint32(PriceCents(price));
    entry.ticked = ticked;
    const auto put = [&out](QStringView text) {
        std::copy(text.begin(), text.end(), out);
        out += text.size();
        *out++ = QChar(0);
    };
    put(title);
    put(code);
    put(price);
    if (!folded.isEmpty())
        put(folded);
    m_entries.append(entry);
}

void ReleaseRows::appendAscii(QLatin1StringView title, QLatin1StringView code,
                              QLatin1StringView price, void (*writeTitle)(QLatin1StringView, QChar *))
{
    const qsizetype units = title.size() + code.size() + price.size() + 3;
    QChar *out = nullptr;
    Entry entry = startRow(units, unitCount(title), unitCount(code), unitCount(price), out);
    const auto widen = [&out](QLatin1StringView text) {
        widenInto(text.data(), text.size(), out);
        out += text.size();
        *out++ = QChar(0);
    };
    if (writeTitle) {
        writeTitle(title, out);
        out += title.size();
        *out++ = QChar(0);
    } else {
        widen(title);
    }
    widen(code);
    widen(price);
    entry.priceCents = qint32(PriceCents(price));
    m_entries.append(entry);
}

void ReleaseRows::append(const ReleaseRow &row)
{
    append(row.title, row.code, row.price, row.ticked);
}

QStringView ReleaseRows::code(qsizetype i) const
{
    return view(i, codeFrom(m_entries[i].titleSize), m_entries[i].codeSize);
}

QStringView ReleaseRows::price(qsizetype i) const
{
    const Entry &e = m_entries[i];
    return view(i, priceFrom(e.titleSize, e.codeSize), e.priceSize);
}

QStringView ReleaseRows::foldKey(qsizetype i) const
{
    const Entry &e = m_entries[i];
    if (e.foldedSize == 0)
        return title(i);
    return view(i, foldedFrom(e.titleSize, e.codeSize, e.priceSize), e.foldedSize);
}

QString ReleaseRows::codeText(qsizetype i) const
{
    return slice(i, codeFrom(m_entries[i].titleSize), m_entries[i].codeSize);
}

QString ReleaseRows::priceText(qsizetype i) const
{
    return slice(i, priceFrom(m_entries[i].titleSize, m_entries[i].codeSize), m_entries[i].priceSize);
}

ReleaseRow ReleaseRows::row(qsizetype i) const
{
    ReleaseRow r;
    r.title = titleText(i);
    r.code = codeText(i);
    r.price = priceText(i);
    r.ticked = isTicked(i);
    r.priceCents = priceCents(i);
    const Entry &e = m_entries[i];
    if (e.foldedSize != 0) {
        r.foldedTitle = slice(i, foldedFrom(e.titleSize, e.codeSize, e.priceSize), e.foldedSize);
    } else {
        r.foldedTitle = QString(qsizetype(e.titleSize), Qt::Uninitialized);
        const QStringView t = title(i);
        for (qsizetype k = 0; k < t.size(); ++k)
            r.foldedTitle[k] = QChar(foldAscii(t[k].unicode()));
    }
    return r;
}

QList<ReleaseRow> ReleaseRows::toList() const
{
    QList<ReleaseRow> rows;
    rows.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        rows.append(row(i));
    return rows;
}

ReleaseRows ReleaseRows::fromList(const QList<ReleaseRow> &rows)
{
    ReleaseRows packed;
    for (const ReleaseRow &r : rows)
        packed.append(r);
    return packed;
}

} // namespace varnolt
