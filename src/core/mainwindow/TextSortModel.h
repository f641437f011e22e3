#pragma once

#include <QSortFilterProxyModel>

namespace varnolt {

// Sorts a one-column text list as the program's lists sort: ignoring case, then exactly,
// then in the source order, so the order is strict and matches the type-select search.
class TextSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TextSortModel(QAbstractItemModel *source, QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace varnolt
