/*
 * A sort proxy over a text list that orders rows by display text, ignoring case, then exactly,
 * then by source row.
 */
#include "core/mainwindow/TextSortModel.h"

namespace varnolt {

TextSortModel::TextSortModel(QAbstractItemModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
}

bool TextSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString a = left.data(Qt::DisplayRole).toString();
    const QString b = right.data(Qt::DisplayRole).toString();
    // "abc" and "ABC" tie here; the exact compare then puts "ABC" first.
    int order = a.compare(b, Qt::CaseInsensitive);
    if (order == 0)
        order = a.compare(b);
    if (order != 0)
        return order < 0;
    return left.row() < right.row();
}

} // namespace varnolt
