/*
 * Presents one publisher list's rows as a flat three-column table, with a tick box in the title
 * column, and keeps the list's sort heading. Views read the rows through data() and headerData().
 * User clicks arrive through setData(), program ticks through setTicked() and setTicks(), and
 * whole lists through setRows(), which resets the model.
 */
#include "core/mainwindow/ReleaseListModel.h"

namespace varnolt {

ReleaseListModel::ReleaseListModel(int listBox, QObject *parent)
    : QAbstractTableModel(parent)
    , m_listBox(listBox)
{
}

int ReleaseListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would mean a child level, which this flat table does not have.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReleaseListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReleaseListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid, out-of-range or child index before any row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int i = index.row();
    switch (role) {
    case Qt::DisplayRole:
    // Tooltips show the cell's own text.
    case Qt::ToolTipRole:
        switch (index.column()) {
        case TitleColumn: return m_rows.titleText(i);
        case CodeColumn: return m_rows.codeText(i);
        case PriceColumn: return m_rows.priceText(i);
        }
        break;
    case SortRole:
        // The price sorts as a number of cents, so 999 comes before 1000, where as text it would
        // come after.
        if (index.column() == PriceColumn)
            return m_rows.priceCents(i);
        return index.column() == TitleColumn ? m_rows.titleText(i) : m_rows.codeText(i);
    case Qt::CheckStateRole:
        // Only the title column carries a tick box.
        if (index.column() == TitleColumn)
            return m_rows.isTicked(i) ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == CodeColumn)
            return int(Qt::AlignCenter);
        if (index.column() == PriceColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ReleaseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has texts and alignment.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case TitleColumn: return QStringLiteral("Name");
        case CodeColumn: return QStringLiteral("Number");
        case PriceColumn: return QStringLiteral("Price");
        }
    }
    if (role == Qt::TextAlignmentRole) {
        if (section == CodeColumn)
            return int(Qt::AlignCenter);
        if (section == PriceColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags ReleaseListModel::flags(const QModelIndex &index) const
{
    // By column alone: the sorted view asks any row of the column, without sorting first.
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == TitleColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ReleaseListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only a tick change in the title column of a valid row is accepted; anything else returns
    // false and changes nothing.
    if (role != Qt::CheckStateRole || index.column() != TitleColumn
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const bool ticked = value.toInt() == Qt::Checked;
    if (m_rows.isTicked(index.row()) != ticked) {
        m_rows.setTicked(index.row(), ticked);
        // Views are told only when the tick really changed.
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    }
    // userTicked goes out on every accepted click, even one that left the tick as it was.
    Q_EMIT userTicked(index.row());
    return true;
}

void ReleaseListModel::clear()
{
    // An empty list is not reset again, so clear() on it sends no modelReset.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows = ReleaseRows();
    endResetModel();
}

void ReleaseListModel::setRows(ReleaseRows rows)
{
    // Always a reset, even with the same rows or none; GlobalsWeekOperations counts this reset as
    // a finished load.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReleaseListModel::appendRow(const ReleaseRow &row)
{
    const int at = int(m_rows.size());
    // The new row's index is the row count before the append.
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

void ReleaseListModel::setTicked(int i, bool ticked)
{
    // Out-of-range rows and unchanged ticks are ignored without a signal.
    if (i < 0 || i >= m_rows.size() || m_rows.isTicked(i) == ticked)
        return;
    m_rows.setTicked(i, ticked);
    const QModelIndex at = index(i, TitleColumn);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

void ReleaseListModel::setTicks(const QList<bool> &ticks)
{
    // This check runs only in debug builds; otherwise the shorter of the two sizes is used.
    Q_ASSERT(ticks.size() == m_rows.size());
    int first = -1;
    int last = -1;
    const int n = int(std::min(ticks.size(), m_rows.size()));
    for (int i = 0; i < n; ++i) {
        if (m_rows.isTicked(i) == ticks[i])
            continue;
        m_rows.setTicked(i, ticks[i]);
        if (first < 0)
            first = i;
        last = i;
    }
    // One signal spans the first to the last changed row: if rows 2 and 7 change, rows 2 to 7 are
    // signalled, the unchanged ones between included.
    if (first >= 0)
        Q_EMIT dataChanged(index(first, TitleColumn), index(last, TitleColumn),
                           {Qt::CheckStateRole});
}

QList<bool> ReleaseListModel::ticks() const
{
    QList<bool> result;
    result.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        result.append(m_rows.isTicked(i));
    return result;
}

void ReleaseListModel::setHeadingIndex(int column)
{
    if (m_headingIndex == column)
        return;
    // A newly chosen column always starts ascending.
    setSortHeading(column, Qt::AscendingOrder);
}

void ReleaseListModel::setSortHeading(int column, Qt::SortOrder order)
{
    if (m_headingIndex == column && m_sortOrder == order)
        return;
    // headingIndexChanged is sent with the column even when only the direction changed.
    m_headingIndex = column;
    m_sortOrder = order;
    Q_EMIT headingIndexChanged(column);
}

} // namespace varnolt
