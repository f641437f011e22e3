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

namespace {

// The folded titles of rows a and b compared (see ReleaseRows::foldKey).
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldAscii(a[i].unicode());
        const char16_t y = foldAscii(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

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
        c = rows.code(a).compare(rows.code(b), Qt::CaseInsensitive);
        if (c == 0)
            c = rows.code(a).compare(rows.code(b));
        break;
    case ReleaseListModel::PriceColumn:
        c = rows.priceCents(a) < rows.priceCents(b) ? -1 : rows.priceCents(a) > rows.priceCents(b);
        break;
    default:
        break;
    }
    return c != 0 ? c < 0 : a < b;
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
