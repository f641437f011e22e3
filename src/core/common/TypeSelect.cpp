/*
 * Carries the type-to-select rule. keyTyped gathers printable keys into a prefix, which restarts
 * once BurstMs has passed since the burst's first key. findRow returns the first row whose display
 * text in a column begins with that prefix, ignoring case. It halves the rows or scans them from
 * the top, depending on the column heading's RowsAscendingRole.
 */
#include "core/common/TypeSelect.h"

#include <QAbstractItemModel>

namespace varnolt {

namespace {

bool isBurstKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    // Only the first UTF-16 unit is judged: codes below 32 are control characters and 127 is
    // delete.
    const char16_t code = key.at(0).unicode();
    return code >= 32 && code != 127;
}

int comparePrefix(const QAbstractItemModel &model, const QModelIndex &cell, const QString &prefix)
{
    const QString text = model.data(cell, Qt::DisplayRole).toString();
    // Only the first prefix.size() units of the text take part, so zero means the text begins with
    // prefix.
    return QStringView(text).left(prefix.size()).compare(prefix, Qt::CaseInsensitive);
}

} // namespace

bool TypeSelect::inBurst(qint64 nowMs) const
{
    // m_started keeps the very first key from joining a burst taken to have begun at time 0.
    return m_started && nowMs - m_burstStart < BurstMs;
}

std::optional<QString> TypeSelect::keyTyped(const QString &key, qint64 nowMs)
{
    if (!isBurstKey(key))
        return std::nullopt;
    if (inBurst(nowMs)) {
        m_selectKey += key;
    } else {
        m_selectKey = key;
        m_burstStart = nowMs;
        m_started = true;
    }
    return m_selectKey;
}

int TypeSelect::findRow(const QAbstractItemModel &model, int column, const QString &prefix,
                        const QModelIndex &parent)
{
    const int rows = model.rowCount(parent);
    if (rows == 0 || column < 0 || column >= model.columnCount(parent))
        return -1;
    if (!model.headerData(column, Qt::Horizontal, RowsAscendingRole).toBool()) {
        for (int row = 0; row < rows; ++row) {
            if (comparePrefix(model, model.index(row, column, parent), prefix) == 0)
                return row;
        }
        return -1;
    }
    // A lower bound: every row before the first match compares below the prefix.
    int lo = 0;
    int hi = rows - 1;
    // The first match, if any, stays in [lo, hi]. Example: rows a, b, bc, c with prefix "b": mid 1
    // matches so hi is 1, mid 0 is below so lo is 1.
    while (hi - lo >= 1) {
        const int mid = lo + (hi - lo) / 2;
        if (comparePrefix(model, model.index(mid, column, parent), prefix) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return comparePrefix(model, model.index(lo, column, parent), prefix) == 0 ? lo : -1;
}

} // namespace varnolt
