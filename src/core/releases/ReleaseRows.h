#pragma once

#include "core/releases/ReleaseRow.h"
#include "core/releases/TitleFold.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace varnolt {

// The rows of one publisher list in file order, read through views (title(), foldKey(),
// priceCents(), ...) by the passes, orders and totals, and as whole ReleaseRow values by the
// few callers that want them. A text handed out as a QString (titleText(), row()) is a copy
// of the row's own QString, sharing its text as QString copies do.
class ReleaseRows
{
public:
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // Appends a row; title is the shown (name-cased) title, price the price text.
    void append(QStringView title, QStringView code, QStringView price, bool ticked = false);
    void append(const ReleaseRow &row);

    QStringView title(qsizetype i) const { return entry(i).title; }
    QStringView code(qsizetype i) const { return entry(i).code; }
    QStringView price(qsizetype i) const { return entry(i).price; }
    // The case-folded title when folding it takes more than lowering A–Z (a title with a
    // character outside ASCII), else the title itself: a reader of the key lowers A–Z as it
    // goes (foldAscii) and so reads the folded title either way.
    QStringView foldKey(qsizetype i) const
    {
        const Entry &e = entry(i);
        return e.folded.isNull() ? QStringView(e.title) : QStringView(e.folded);
    }

    QString titleText(qsizetype i) const { return entry(i).title; }
    QString codeText(qsizetype i) const { return entry(i).code; }
    QString priceText(qsizetype i) const { return entry(i).price; }

    qint64 priceCents(qsizetype i) const { return entry(i).priceCents; }

    bool isTicked(qsizetype i) const { return entry(i).ticked; }
    void setTicked(qsizetype i, bool ticked) { m_entries[size_t(i)].ticked = ticked; }

    // The whole row as one value (its folded title made on the spot).
    ReleaseRow row(qsizetype i) const;
    QList<ReleaseRow> toList() const;
    static ReleaseRows fromList(const QList<ReleaseRow> &rows);

private:
    struct Entry
    {
        QString title;
        QString code;
        QString price;
        QString folded; // null for an ASCII title (see foldKey())
        qint32 priceCents = 0; // PriceCents(price), at most MaxPriceCents
        bool ticked = false;
    };

    const Entry &entry(qsizetype i) const { return m_entries[size_t(i)]; }
    void add(QString title, QString code, QString price, bool ticked);

    std::vector<Entry> m_entries;
};

} // namespace varnolt
