#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndexList>

#include <algorithm>
#include <numeric>
#include <utility>

namespace varnolt {

// A flat model (a list or a table without children) whose rows a sort puts in a new order. The
// new order is shown as one layout change, and the persistent indexes (a view's selection and
// current row) stay on their rows: sorting never moves the selection to other texts.
template <typename Base>
class PermutableModel : public Base
{
public:
    using Base::Base;

protected:
    // Puts the rows in a new order. reorder(keptRows) rearranges the model's rows and returns
    // the new row of each of keptRows (old rows of the persistent indexes), in the same order;
    // -1 for a row that is no longer there. keptRows is empty when no index is kept, so a model
    // that orders its rows only when asked need not work out where they went.
    template <typename Reorder>
    void permuteRows(Reorder &&reorder)
    {
        Q_EMIT this->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = this->persistentIndexList();
        QList<int> keptRows;
        keptRows.reserve(before.size());
        for (const QModelIndex &index : before)
            keptRows.append(index.row());
        const QList<int> newRows = std::forward<Reorder>(reorder)(std::as_const(keptRows));
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype k = 0; k < before.size(); ++k) {
            const int row = newRows.value(k, -1);
            after.append(row < 0 ? QModelIndex() : this->index(row, before[k].column()));
        }
        this->changePersistentIndexList(before, after);
        Q_EMIT this->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Stable-sorts items, the model's rows in row order, by less (a strict weak order) with
    // permuteRows(): rows that compare equal keep their present order.
    template <typename T, typename Less>
    void sortRows(QList<T> &items, Less less)
    {
        permuteRows([&](const QList<int> &keptRows) {
            QList<int> order(items.size()); // new row -> old row
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return less(items[a], items[b]); });
            QList<T> sorted;
            sorted.reserve(items.size());
            QList<int> newRowOf(items.size());
            for (int row = 0; row < int(order.size()); ++row) {
                sorted.append(std::move(items[order[row]]));
                newRowOf[order[row]] = row;
            }
            items = std::move(sorted);
            QList<int> newRows;
            newRows.reserve(keptRows.size());
            for (int row : keptRows)
                newRows.append(newRowOf.value(row, -1));
            return newRows;
        });
    }
};

} // namespace varnolt
