/*
 * Keeps rows as compact entries and rebuilds whole ReleaseRow values on request. Both append
 * overloads go through add(), which works out the fold key and cents. row() and toList() turn
 * entries back into rows, making the folded title of an ASCII entry on the spot.
 */
#include "core/releases/ReleaseRows.h"

#include "core/platform/Val.h"

#include <algorithm>
#include <limits>

namespace varnolt {

void ReleaseRows::append(QStringView title, QStringView code, QStringView price, bool ticked)
{
    add(title.toString(), code.toString(), price.toString(), ticked);
}

void ReleaseRows::append(const ReleaseRow &row)
{
    // The row's own foldedTitle and priceCents are not used; add() works them out again from title
    // and price.
    add(row.title, row.code, row.price, row.ticked);
}

static_assert(MaxPriceCents <= std::numeric_limits<qint32>::max());

void ReleaseRows::add(QString title, QString code, QString price, bool ticked)
{
    Entry e;
    // Nearly every title is ASCII, whose folding is lowering A-Z: readers do that on the fly.
    if (!isAscii(title))
        e.folded = title.toCaseFolded();
    // This must run before title and price are moved out below.
    e.priceCents = qint32(PriceCents(price));
    e.ticked = ticked;
    e.title = std::move(title);
    e.code = std::move(code);
    e.price = std::move(price);
    m_entries.push_back(std::move(e));
}

ReleaseRow ReleaseRows::row(qsizetype i) const
{
    const Entry &e = entry(i);
    ReleaseRow r;
    r.title = e.title;
    r.code = e.code;
    r.price = e.price;
    r.ticked = e.ticked;
    r.priceCents = e.priceCents;
    // For an ASCII entry, lowering A–Z unit by unit gives the folded title, so "Spider-Man" yields
    // "spider-man".
    if (e.folded.isNull()) {
        r.foldedTitle = QString(e.title.size(), Qt::Uninitialized);
        std::transform(e.title.cbegin(), e.title.cend(), r.foldedTitle.begin(),
                       [](QChar c) { return QChar(foldAscii(c.unicode())); });
    } else {
        r.foldedTitle = e.folded;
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
    ReleaseRows list;
    list.m_entries.reserve(size_t(rows.size()));
    for (const ReleaseRow &r : rows)
        list.append(r);
    return list;
}

} // namespace varnolt
