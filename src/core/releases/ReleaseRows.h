#pragma once

#include "core/releases/ReleaseRow.h"
#include "core/releases/TitleFold.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <type_traits>
#include <utility>

// Whether slices share their block (see ReleaseRows): only on the Qt it was checked on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define VARNOLT_SHARED_SLICES 1
#else
#define VARNOLT_SHARED_SLICES 0
#endif

namespace varnolt {

// The rows of one publisher list, packed: the texts of all rows side by side in small blocks
// of text, and 32 bytes per row beside them. A week holds tens of thousands of rows; one string
// per field would cost four allocations and over 400 bytes a row.
//
// A title, code or price handed out as a QString (titleText(), row()) is a slice of its block
// that shares it, as copies of one QString share their text: no allocation, and a copy kept
// elsewhere (the stored ticks, the Current Selections list) keeps its block alive after the
// rows are replaced. Changing such a copy copies it first, as for any shared QString; the
// blocks are small because that copy also takes the room before the slice in its block.
//
// Qt has no public way to make such a slice: it is made through QString's data pointer
// (QString::DataPointer, narrowed with setBegin() and size), which was checked on Qt 6.4
// only. Built with another Qt, a slice is a copy of its text instead (SharesSlices is false):
// the same texts, at the cost of an allocation each.
class ReleaseRows
{
public:
    static constexpr bool SharesSlices = VARNOLT_SHARED_SLICES != 0;

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.size() == 0; }

    // Gives back the room that appending took ahead and did not use, without moving the rows
    // (a reader calls it when the list is read).
    void squeeze();

    // Appends a row; title is the shown (name-cased) title, price the price text.
    void append(QStringView title, QStringView code, QStringView price, bool ticked = false);
    void append(const ReleaseRow &row);
    // The same for a row whose texts are all ASCII (the caller has checked), widened straight
    // into the block; writeTitle, when given, writes the title's units there in its place
    // (title.size() of them) instead.
    void appendAscii(QLatin1StringView title, QLatin1StringView code, QLatin1StringView price,
                     void (*writeTitle)(QLatin1StringView, QChar *) = nullptr);

    QStringView title(qsizetype i) const { return view(i, 0, m_entries[i].titleSize); }
    QStringView code(qsizetype i) const;
    QStringView price(qsizetype i) const;
    // The case-folded title when folding it takes more than lowering A–Z (a title with a
    // character outside ASCII), else the title itself: a reader of the key lowers A–Z as it
    // goes (foldAscii) and so reads the folded title either way.
    QStringView foldKey(qsizetype i) const;

    // Shared slices of the block (see above).
    QString titleText(qsizetype i) const { return slice(i, 0, m_entries[i].titleSize); }
    QString codeText(qsizetype i) const;
    QString priceText(qsizetype i) const;

    qint64 priceCents(qsizetype i) const { return m_entries[i].priceCents; }

    // A hint for a walk that visits rows out of order (the title order over every list): ask
    // for row i's figures some rows ahead. Rows far apart in a large week lie far apart in
    // memory.
    void prefetchRow(qsizetype i) const { __builtin_prefetch(&m_entries[i]); }
    bool isTicked(qsizetype i) const { return m_entries[i].ticked; }
    void setTicked(qsizetype i, bool ticked) { m_entries[i].ticked = ticked; }

    // The whole row as one value (its folded title made on the spot).
    ReleaseRow row(qsizetype i) const;
    QList<ReleaseRow> toList() const;
    static ReleaseRows fromList(const QList<ReleaseRow> &rows);

private:
    // About a kilobyte: a changed copy of a slice takes at most this much more than it needs.
    static constexpr qsizetype BlockUnits = 512;

    // The texts of a row follow one another in block `block` from `offset`, each ended by a 0
    // (a QString's text is read up to its terminator): title, code, price, and the folded
    // title when foldedSize is not 0.
    struct Entry
    {
        quint32 block;
        quint32 offset;
        quint32 titleSize;
        quint32 codeSize;
        quint32 priceSize;
        quint32 foldedSize;
        qint32 priceCents; // PriceCents(price), at most MaxPriceCents
        bool ticked;
    };

    QStringView view(qsizetype i, qsizetype from, quint32 size) const
    {
        const Entry &e = m_entries[i];
        return QStringView(m_blocks[e.block].constData() + e.offset + from, qsizetype(size));
    }
    QString slice(qsizetype i, qsizetype from, quint32 size) const
    {
        if (size == 0)
            return QString();
#if VARNOLT_SHARED_SLICES
        // A copy of the block's pointer (one more reference to the block), narrowed to the text.
        const Entry &e = m_entries[i];
        QString::DataPointer shared = m_blocks[e.block].data_ptr();
        shared.setBegin(shared.data() + e.offset + from);
        shared.size = qsizetype(size);
        return QString(std::move(shared));
#else
        return view(i, from, size).toString();
#endif
    }
    // A row of `units` units begun: room in the last block (or a new one), and its entry
    // with where its texts go and their sizes; out is where they go.
    Entry startRow(qsizetype units, quint32 titleSize, quint32 codeSize, quint32 priceSize,
                   QChar *&out)
    {
        if (m_room.end - m_room.at < units) [[unlikely]]
            findRoom(units);
        Entry entry{};
        entry.block = quint32(m_blocks.size() - 1);
        entry.offset = quint32(m_room.at - m_room.begin);
        entry.titleSize = titleSize;
        entry.codeSize = codeSize;
        entry.priceSize = priceSize;
        out = m_room.at;
        m_room.at += units;
        return entry;
    }
    // Points m_room at `units` units of room at the end of the last block, or at a new block.
    void findRoom(qsizetype units);
    // Where the last row's texts end in the last block.
    qsizetype usedInLastBlock() const;

    // The rows' entries in pieces of a fixed number of rows from the C heap: appending never
    // moves the rows already there, and no room is reserved ahead, so reading a list touches
    // each entry's memory once and leaves nothing to give back but the last piece's end. The
    // pieces are small enough for the heap to serve them from memory that earlier lists
    // gave back (a large block would be mapped fresh, and fault page by page, at every load).
    class Entries
    {
    public:
        static constexpr int PieceShift = 11;
        static constexpr qsizetype PieceRows = qsizetype(1) << PieceShift; // 64 KiB

        Entries() = default;
        Entries(const Entries &other);
        Entries(Entries &&other) noexcept;
        Entries &operator=(Entries other) noexcept;
        ~Entries();

        qsizetype size() const { return m_size; }
        Entry &operator[](qsizetype i) { return m_pieces[i >> PieceShift][i & (PieceRows - 1)]; }
        const Entry &operator[](qsizetype i) const
        {
            return m_pieces[i >> PieceShift][i & (PieceRows - 1)];
        }
        void append(const Entry &entry)
        {
            if ((m_size & (PieceRows - 1)) == 0 || m_lastSqueezed)
                makeRoom();
            (*this)[m_size++] = entry;
        }
        // Gives back the end of the last piece that holds no rows.
        void squeeze();

    private:
        // Room for one more row: a new piece, or the squeezed last one at its full length again.
        void makeRoom();
        void addPiece();
        void swap(Entries &other) noexcept;

        Entry **m_pieces = nullptr;
        qsizetype m_size = 0;
        qsizetype m_pieceCount = 0;
        bool m_lastSqueezed = false; // the last piece is only as long as its rows
    };
    static_assert(std::is_trivially_copyable_v<Entry>);

    // The room left after the rows in the last block, written into directly. It is set only
    // while that block was held by nothing else (no copy of these rows, no slice); the rows'
    // texts before it are never written again, so slices and copies handed out since read
    // what they read. A copy or move of the rows starts without room (it would write into the
    // block it shares), and so does the moved-from side.
    struct Room
    {
        QChar *begin = nullptr; // the last block's text
        QChar *at = nullptr;
        QChar *end = nullptr;

        Room() = default;
        Room(const Room &) noexcept {}
        Room(Room &&other) noexcept { other = Room(); }
        Room &operator=(const Room &) noexcept
        {
            begin = at = end = nullptr;
            return *this;
        }
        Room &operator=(Room &&other) noexcept
        {
            begin = at = end = nullptr;
            other.begin = other.at = other.end = nullptr;
            return *this;
        }
    };

    // Each block is as long as its room: the units past its last row's texts are not read.
    QList<QString> m_blocks;
    Entries m_entries;
    Room m_room;
};

} // namespace varnolt
