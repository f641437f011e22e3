#include "core/archives/FindResultModel.h"

#include "core/common/TextOrder.h"

#include <algorithm>

namespace varnolt {

FindResultModel::FindResultModel(QObject *parent)
    : QAbstractListModel(parent)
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
    return {};
}

void FindResultModel::setResults(QList<FindResult> results)
{
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
}

const FindResult *FindResultModel::result(int row) const
{
    return row >= 0 && row < m_results.size() ? &m_results[row] : nullptr;
}

void FindResultModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> rows(m_results.size());
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = i;
    // A stable sort by title keeps equal titles in their present order, so sorting twice
    // gives the same rows.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const QString &ta = m_results[a].title;
        const QString &tb = m_results[b].title;
        return order == Qt::AscendingOrder ? TextOrder::lessThan(ta, tb)
                                           : TextOrder::lessThan(tb, ta);
    });
    QList<FindResult> sorted;
    sorted.reserve(m_results.size());
    QList<int> newRowOf(m_results.size());
    for (int i = 0; i < rows.size(); ++i) {
        sorted.append(m_results[rows[i]]);
        newRowOf[rows[i]] = i;
    }
    m_results = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(newRowOf.value(index.row(), -1), 0);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace varnolt
