/*
 * Keeps a lazily built permutation of one release list's rows. reorder records the row count and
 * marks the order stale, and sortNow rebuilds m_toSource and its inverse m_fromSource only when an
 * index is mapped or a resort needs them. Source inserts, removals, moves, layout changes and
 * resets become resets of this view. Data changes resort only when they touch the sort column's
 * text, number or sort role. A new sort heading goes through resortKeepingIndexes, which tells
 * permuteRows where each kept index lands.
 */
#include "core/mainwindow/ReleaseSortModel.h"

#include "core/common/TypeSelect.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/mainwindow/ReleaseOrder.h"
#include "core/releases/TitleSort.h"

#include <algorithm>
#include <functional>
#include <array>
#include <numeric>
#include <vector>

namespace varnolt {

ReleaseSortModel::ReleaseSortModel(ReleaseListModel *source, QObject *parent)
    : PermutableModel(parent)
    , m_source(source)
{
    QAbstractProxyModel::setSourceModel(source);
    // Only the row count is recorded here; no sort runs until an index is first mapped.
    reorder();

    // Rows replaced, added, removed or moved: the view starts over, sorted the same way.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &ReleaseSortModel::beginResetModel);
    // The row count is reread before endResetModel, so views see the new size as soon as the reset
    // ends.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        reorder();
        endResetModel();
    });
    // One source row may land anywhere in the sorted order, so these changes become full resets of
    // this view rather than row-level signals.
    const auto aboutToChange = [this] { beginResetModel(); };
    const auto changed = [this] {
        reorder();
        endResetModel();
    };
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, aboutToChange);
    connect(source, &QAbstractItemModel::rowsInserted, this, changed);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, aboutToChange);
    connect(source, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, aboutToChange);
    connect(source, &QAbstractItemModel::rowsMoved, this, changed);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, aboutToChange);
    connect(source, &QAbstractItemModel::layoutChanged, this, changed);
    connect(source, &QAbstractItemModel::dataChanged, this, &ReleaseSortModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                // Only column headings are passed on; vertical headings come from the base class.
                if (orientation == Qt::Horizontal)
                    Q_EMIT headerDataChanged(orientation, first, last);
            });
}

QModelIndex ReleaseSortModel::index(int row, int column, const QModelIndex &parent) const
{
    // The rows are flat: a valid parent or an out-of-range cell gives an invalid index, and the
    // row alone maps through m_toSource.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ReleaseSortModel::parent(const QModelIndex &) const
{
    return {};
}

int ReleaseSortModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ReleaseSortModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source->columnCount();
}

QModelIndex ReleaseSortModel::mapToSource(const QModelIndex &proxyIndex) const
{
    // Rows at or past m_rowCount are refused before the tables are read.
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= m_rowCount)
        return {};
    // sortNow is const but fills the mutable tables; m_toSource then holds m_rowCount entries.
    sortNow();
    return m_source->index(m_toSource[proxyIndex.row()], proxyIndex.column());
}

QModelIndex ReleaseSortModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    // There is no filtering, so source and shown rows share the range 0..m_rowCount-1.
    if (!sourceIndex.isValid() || sourceIndex.model() != m_source || sourceIndex.row() >= m_rowCount)
        return {};
    sortNow();
    return index(m_fromSource[sourceIndex.row()], sourceIndex.column());
}

QVariant ReleaseSortModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return PermutableModel::headerData(section, orientation, role);
    // True only for an ascending Title or Code heading; Price ascending or Title descending answer
    // false.
    if (role == TypeSelect::RowsAscendingRole) {
        // Prices sort as numbers, not as their texts.
        return section == m_column && m_order == Qt::AscendingOrder
               && (section == ReleaseListModel::TitleColumn || section == ReleaseListModel::CodeColumn);
    }
    // As the proxy's own mapping through the first row answers: the column itself, passed on
    // as it is while there is no row to map through.
    const bool mapped = m_rowCount == 0 || (section >= 0 && section < columnCount());
    return m_source->headerData(mapped ? section : -1, orientation, role);
}

Qt::ItemFlags ReleaseSortModel::flags(const QModelIndex &index) const
{
    // An invalid or foreign index gets the source's flags for an invalid index.
    if (!index.isValid() || index.model() != this || index.row() >= m_rowCount)
        return m_source->flags({});
    // Any source row of the column answers alike.
    return m_source->flags(m_source->index(index.row(), index.column()));
}

void ReleaseSortModel::sort(int column, Qt::SortOrder order)
{
    // The fields change inside the callback: after the old positions have been mapped to source
    // rows, and before the new order is built.
    resortKeepingIndexes([&] {
        m_column = column;
        m_order = order;
    });
}

void ReleaseSortModel::reorder()
{
    // The tables are left as they are; with m_sorted false, the next sortNow rebuilds them at the
    // new size.
    m_rowCount = m_source->rowCount();
    m_sorted = false;
}

void ReleaseSortModel::sortNow() const
{
    if (m_sorted)
        return;
    m_sorted = true;
    const int n = m_rowCount;
    m_toSource.resize(n);
    // Titles go through TitleSort over a one-list table, each Ref naming list 0 and a row; other
    // columns start from file order.
    if (m_column == ReleaseListModel::TitleColumn) {
        const std::array<const ReleaseRows *, 1> lists{&m_source->releases()};
        std::vector<TitleSort::Ref> refs(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            refs[size_t(i)] = {0, i};
        // TitleSort::sort reorders refs in place, so reading .row back gives shown row to source
        // row.
        TitleSort::sort(lists, refs);
        for (int i = 0; i < n; ++i)
            m_toSource[i] = refs[size_t(i)].row;
    } else {
        // For column -1 or an out-of-range column, the identity order stays: file order.
        std::iota(m_toSource.begin(), m_toSource.end(), 0);
        if (m_column >= 0 && m_column < ReleaseListModel::ColumnCount) {
            // std::sort is not stable, but rowLessThan breaks ties by row index, so equal keys
            // still come out in file order.
            std::sort(m_toSource.begin(), m_toSource.end(), [this](int a, int b) {
                return ReleaseOrder::rowLessThan(*m_source, a, b, m_column);
            });
        }
    }
    // Descending reverses the whole result, ties included: rows 4 and 7 with equal prices show as
    // 7, then 4. Column -1 ignores m_order.
    if (m_column >= 0 && m_order == Qt::DescendingOrder)
        std::reverse(m_toSource.begin(), m_toSource.end());
    m_fromSource.resize(n);
    // Inverse table: if shown row 0 is source row 3, then m_fromSource[3] = 0.
    for (int shown = 0; shown < n; ++shown)
        m_fromSource[m_toSource[shown]] = shown;
}

void ReleaseSortModel::resortKeepingIndexes(const std::function<void()> &change)
{
    // The callback gets the shown rows of the kept indexes and returns where each one lands; -1
    // marks a row that no longer exists.
    permuteRows([&](const QList<int> &keptRows) {
        // A kept index follows its source row. With none kept, nothing is sorted here.
        QList<int> sources;
        sources.reserve(keptRows.size());
        // With nothing kept, the order stays lazy.
        if (!keptRows.isEmpty())
            sortNow();
        for (int row : keptRows)
            sources.append(row >= 0 && row < m_rowCount ? m_toSource[row] : -1);
        if (change)
            change();
        // reorder rereads the row count; a source row past it maps to -1 below.
        reorder();
        QList<int> rows;
        rows.reserve(sources.size());
        if (!sources.isEmpty())
            sortNow();
        for (int source : std::as_const(sources))
            rows.append(source >= 0 && source < m_rowCount ? m_fromSource[source] : -1);
        return rows;
    });
}

void ReleaseSortModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // A tick sorts nothing; a change to the text or number of the sort column might.
    const bool sortedColumn = m_column >= topLeft.column() && m_column <= bottomRight.column();
    // An empty roles list means any role may have changed.
    const bool sortedData = roles.isEmpty() || roles.contains(Qt::DisplayRole)
                            || roles.contains(Qt::EditRole)
                            || roles.contains(ReleaseListModel::SortRole);
    if (sortedColumn && sortedData)
        resortKeepingIndexes();
    // The source rows lie scattered among the shown ones: one row maps to one, a range to all.
    if (topLeft.row() == bottomRight.row()) {
        // Mapping after the resort gives the row's new shown position.
        const QModelIndex shownIndex = mapFromSource(topLeft);
        const int shown = shownIndex.isValid() ? shownIndex.row() : -1;
        if (shown >= 0)
            Q_EMIT dataChanged(index(shown, topLeft.column()), index(shown, bottomRight.column()), roles);
    } else if (rowCount() > 0) {
        // The rows of a source range may be scattered anywhere in the view, so the changed columns
        // are reported over all shown rows.
        Q_EMIT dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()), roles);
    }
}

} // namespace varnolt
