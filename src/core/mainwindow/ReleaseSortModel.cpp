#include "core/mainwindow/ReleaseSortModel.h"

#include "core/mainwindow/ReleaseListModel.h"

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
    const ReleaseRow &a = m_source->row(left.row());
    const ReleaseRow &b = m_source->row(right.row());
    int order = 0;
    switch (left.column()) {
    case ReleaseListModel::TitleColumn:
        // The folded titles were made once per row; comparing them is the case-blind order.
        order = a.foldedTitle.compare(b.foldedTitle);
        if (order == 0)
            order = a.title.compare(b.title);
        break;
    case ReleaseListModel::CodeColumn:
        order = a.code.compare(b.code, Qt::CaseInsensitive);
        if (order == 0)
            order = a.code.compare(b.code);
        break;
    case ReleaseListModel::PriceColumn:
        order = a.priceCents < b.priceCents ? -1 : (a.priceCents > b.priceCents ? 1 : 0);
        break;
    }
    if (order != 0)
        return order < 0;
    return left.row() < right.row();
}

} // namespace varnolt
