#include "core/mainwindow/ReleaseOrder.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/releases/TitleFold.h"
#include "core/releases/TitleSort.h"

#include <algorithm>
#include <array>
#include <vector>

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
    if (column == ReleaseListModel::TitleColumn) {
        // The title sort the list box uses gives the same strict order, several times faster
        // than comparing row by row: every ticked row of a large week can be in a pull list.
        const std::array<const ReleaseRows *, 1> lists{&model.releases()};
        std::vector<TitleSort::Ref> refs(size_t(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i)
            refs[size_t(i)] = {0, rows[i]};
        TitleSort::sort(lists, refs);
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i] = refs[size_t(i)].row;
        if (!ascending)
            std::reverse(rows.begin(), rows.end());
        return;
    }
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        return ascending ? rowLessThan(model, a, b, column) : rowLessThan(model, b, a, column);
    });
}

} // namespace varnolt::ReleaseOrder
