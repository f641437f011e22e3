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

    // Lower-bound binary search over column `column` of the rows of parent: the first row
    // whose first prefix.size() characters equal prefix, ignoring case, when the rows are
    // in ascending order of that column under the same comparison. Returns the row, or -1
    // when the row the search ends on does not begin with the prefix (or there are no rows).
    // Reads about log2(rows) + 1 cells.
    static int findRow(const QAbstractItemModel &model, int column, const QString &prefix,
                       const QModelIndex &parent = {});

private:
    QString m_selectKey;
    qint64 m_burstStart = 0;
    bool m_started = false;
};

} // namespace varnolt
