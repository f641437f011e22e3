/*
 * Sorts row indexes of a release list model by its sort column: shownOrder() lists every row and
 * sortAsShown() reorders any subset using lessThan() with the direction applied.
 */
#include "core/output/ReleaseOrder.h"

#include "core/mainwindow/ReleaseListModel.h"

#include <algorithm>
#include <numeric>

namespace varnolt::ReleaseOrder {

namespace {

bool textLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // "abc" and "ABC" fold equal, so the exact comparison breaks the tie and "ABC", with its lower
    // code units, comes first.
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

bool lessThan(const ReleaseRow &a, const ReleaseRow &b, int column)
{
    switch (column) {
    case ReleaseListModel::TitleColumn: {
        // The folded titles are kept with the rows; comparing them is the case-blind step.
        const int folded = a.foldedTitle.compare(b.foldedTitle);
        return folded != 0 ? folded < 0 : a.title < b.title;
    }
    case ReleaseListModel::CodeColumn: return textLess(a.code, b.code);
    case ReleaseListModel::PriceColumn: return a.priceCents < b.priceCents;
    // Unknown columns make every pair equal, which with the stable sort keeps file order.
    default: return false;
    }
}

QList<int> shownOrder(const ReleaseListModel &model, Qt::SortOrder order)
{
    QList<int> rows(model.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    sortAsShown(model, rows, order);
    return rows;
}

void sortAsShown(const ReleaseListModel &model, QList<int> &rows, Qt::SortOrder order)
{
    const int column = model.headingIndex();
    if (column < 0 || column >= ReleaseListModel::ColumnCount)
        return;
    const QList<ReleaseRow> &all = model.rows();
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of reversing the result, so equal rows still keep
        // file order.
        return order == Qt::AscendingOrder ? lessThan(all[a], all[b], column)
                                           : lessThan(all[b], all[a], column);
    });
}

} // namespace varnolt::ReleaseOrder
