#include "core/mainwindow/ReleaseOrder.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/releases/TitleFold.h"

#include <algorithm>

namespace varnolt::ReleaseOrder {

bool rowLessThan(const ReleaseListModel &model, int a, int b, int column)
{
    const ReleaseRows &rows = model.releases();
    int c = 0;
    switch (column) {
    case ReleaseListModel::TitleColumn:
        c = compareFolded(rows.foldKey(a), rows.foldKey(b));
        if (c == 0)
            c = rows.title(a).compare(rows.title(b));
        break;
    case ReleaseListModel::CodeColumn:
        c = TextOrder::compare(rows.code(a), rows.code(b));
        break;
    case ReleaseListModel::PriceColumn:
        c = rows.priceCents(a) < rows.priceCents(b) ? -1 : rows.priceCents(a) > rows.priceCents(b);
        break;
    default:
        break;
    }
    return c != 0 ? c < 0 : a < b;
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
