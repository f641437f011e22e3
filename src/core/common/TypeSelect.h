#pragma once

#include <QModelIndex>
#include <QString>

#include <optional>

class QAbstractItemModel;

namespace varnolt {

// Type-to-select of the program's lists: the letters typed within half a second of the
// first one form a prefix, and the list selects the first row whose text in its sorted
// column begins with it (case ignored). The clock is passed in, so the rule can be driven
// without waiting.
class TypeSelect
{
public:
    // A burst lasts this long from its first key, however fast the keys follow.
    static constexpr qint64 BurstMs = 500;

    // Feeds one typed key (its text) at time nowMs. Returns the prefix to search for, or
    // nothing when the key is no part of a burst (control characters, delete, no text):
    // such keys neither extend nor end a burst.
    std::optional<QString> keyTyped(const QString &key, qint64 nowMs);

    // Whether a key typed at nowMs would extend the burst under way.
    bool inBurst(qint64 nowMs) const;

    const QString &selectKey() const { return m_selectKey; }

    // The heading role through which a model says that its rows are in ascending order of a
    // column's text compared ignoring case, as the search compares (equal texts in any order):
    // headerData(column, Qt::Horizontal, RowsAscendingRole) is true. The rows of a model that
    // does not say so are read one by one.
    static constexpr int RowsAscendingRole = Qt::UserRole + 0x7453;

    // The first row of parent, in the model's order, whose text in `column` begins with
    // prefix, ignoring case; -1 when no row does (or there are no rows). Rows in ascending
    // order of that column (RowsAscendingRole) are searched by halving, reading about
    // log2(rows) + 1 cells; rows in any other order (search results, a price column, a
    // descending sort) are read from the first until one begins with the prefix.
    static int findRow(const QAbstractItemModel &model, int column, const QString &prefix,
                       const QModelIndex &parent = {});

private:
    QString m_selectKey;
    qint64 m_burstStart = 0;
    bool m_started = false;
};

} // namespace varnolt
