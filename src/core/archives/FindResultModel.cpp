/*
 * Holds the find window's result rows. setResults replaces every row with a model reset and marks
 * them as unsorted. sort moves whole results by title through sortRows and records whether they
 * are now ascending. headerData reports that flag under TypeSelect::RowsAscendingRole, which tells
 * type-select whether it may halve the rows.
 */
#include "core/archives/FindResultModel.h"

#include "core/common/TextOrder.h"
#include "core/common/TypeSelect.h"

namespace varnolt {

FindResultModel::FindResultModel(QObject *parent)
    : PermutableModel(parent)
{
}

int FindResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant FindResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_results[index.row()].title;
    return {};
}

QVariant FindResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Title");
    // The flag is reported only on column 0's header, the single column.
    if (orientation == Qt::Horizontal && section == 0 && role == TypeSelect::RowsAscendingRole)
        return m_ascending;
    return {};
}

void FindResultModel::setResults(QList<FindResult> results)
{
    beginResetModel();
    m_results = std::move(results);
    // New results arrive in search order, so a previous ascending sort no longer holds.
    m_ascending = false; // in search order
    endResetModel();
}

const FindResult *FindResultModel::result(int row) const
{
    // Callers get nullptr rather than an assertion for a negative row or a row past the end.
    return row >= 0 && row < m_results.size() ? &m_results[row] : nullptr;
}

void FindResultModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0)
        return;
    // A stable sort by title keeps equal titles in their present order, so sorting twice
    // gives the same rows.
    m_ascending = order == Qt::AscendingOrder;
    // The order is captured by value. Descending swaps the arguments, so the comparison stays
    // strict for the stable sort.
    sortRows(m_results, [order](const FindResult &a, const FindResult &b) {
        return order == Qt::AscendingOrder ? TextOrder::lessThan(a.title, b.title)
                                           : TextOrder::lessThan(b.title, a.title);
    });
}

} // namespace varnolt
