#include "core/mainwindow/ReleaseSortModel.h"

#include "core/mainwindow/ReleaseListModel.h"
#include "core/mainwindow/ReleaseOrder.h"

namespace varnolt {

ReleaseSortModel::ReleaseSortModel(ReleaseListModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_source(source)
{
    setSourceModel(source);
    // Loaders replace the rows wholesale; the view keeps its sort across those resets.
    setDynamicSortFilter(true);
}

bool ReleaseSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return ReleaseOrder::rowLessThan(*m_source, left.row(), right.row(), left.column());
}

} // namespace varnolt
