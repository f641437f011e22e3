#pragma once

#include "core/common/PermutableModel.h"

#include <QAbstractProxyModel>
#include <QList>

#include <functional>

namespace varnolt {

class ReleaseListModel;

// The sorted view of one publisher list. Titles and item codes sort as text ignoring case
// (then exactly), prices as numbers; rows that still compare equal keep their file order,
// so the order is strict and every sort of the same rows gives the same result; descending is
// ascending read backwards. A text column sorted ascending tells the type-select search so
// (TypeSelect::RowsAscendingRole), which may then halve the rows.
//
// A plain permutation of the list's rows, kept sorted by the list's own orders (ReleaseOrder,
// TitleSort): a week holds tens of thousands of rows, and a general sorting proxy makes two
// model indexes and a virtual call for each of the hundreds of thousands of comparisons.
// When the rows are replaced, added or removed the view is reset and sorted again; a tick
// changes no order.
class ReleaseSortModel : public PermutableModel<QAbstractProxyModel>
{
    Q_OBJECT

public:
    explicit ReleaseSortModel(ReleaseListModel *source, QObject *parent = nullptr);

    ReleaseListModel *releases() const { return m_source; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    // Neither sorts: a heading is its column's, and a row's flags go by its column alone, so a
    // list box that is laid out but not shown stays unsorted until its rows are read.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // column -1 shows the rows in file order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // The rows or the sort changed: the order is made again when it is next asked for, so a
    // list box that is not shown sorts nothing while a week loads.
    void reorder();
    void sortNow() const; // m_toSource and m_fromSource from the rows and the sort
    // Sorts again after change() (the sort heading, or nothing), keeping the view's indexes on
    // their rows.
    void resortKeepingIndexes(const std::function<void()> &change = {});
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles);

    ReleaseListModel *m_source;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    int m_rowCount = 0;
    mutable bool m_sorted = false;
    mutable QList<int> m_toSource;   // shown row -> source row
    mutable QList<int> m_fromSource; // source row -> shown row
};

} // namespace varnolt
