#include "core/mainwindow/ReleaseOrder.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/ReleaseListModel.h"

#include <algorithm>
#include <numeric>

namespace varnolt::ReleaseOrder {

bool lessThan(const ReleaseRow &a, const ReleaseRow &b, int column)
{
    switch (column) {
    case ReleaseListModel::TitleColumn: {
        // The folded titles are kept with the rows; comparing them is the case-blind step.
        const int folded = a.foldedTitle.compare(b.foldedTitle);
        return folded != 0 ? folded < 0 : a.title < b.title;
    }
    case ReleaseListModel::CodeColumn: return TextOrder::lessThan(a.code, b.code);
    case ReleaseListModel::PriceColumn: return a.priceCents < b.priceCents;
    default: return false;
    }
}

bool rowLessThan(const ReleaseListModel &model, int a, int b, int column)
{
    const ReleaseRow &ra = model.row(a);
    const ReleaseRow &rb = model.row(b);
    if (lessThan(ra, rb, column))
        return true;
    if (lessThan(rb, ra, column))
        return false;
    return a < b;
}

QList<int> shownOrder(const ReleaseListModel &model)
{
    QList<int> rows(model.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    sortAsShown(model, rows);
    return rows;
}

void sortAsShown(const ReleaseListModel &model, QList<int> &rows)
{
    const int column = model.headingIndex();
    if (column < 0 || column >= ReleaseListModel::ColumnCount)
        return;
    // Descending is the ascending order read backwards, file-order ties included, as the
    // list box shows it.
    const bool ascending = model.sortOrder() == Qt::AscendingOrder;
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        return ascending ? rowLessThan(model, a, b, column) : rowLessThan(model, b, a, column);
    });
}

} // namespace varnolt::ReleaseOrder
