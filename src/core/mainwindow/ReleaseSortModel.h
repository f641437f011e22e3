#pragma once

#include <QSortFilterProxyModel>

namespace varnolt {

class ReleaseListModel;

// The sorted view of one publisher list. Titles and item codes sort as text ignoring case
// (then exactly), prices as numbers; rows that still compare equal keep their file order,
// so the order is strict and every sort of the same rows gives the same result. The
// type-select search relies on the text columns being in this order.
class ReleaseSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ReleaseSortModel(ReleaseListModel *source, QObject *parent = nullptr);

    ReleaseListModel *releases() const { return m_source; }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ReleaseListModel *m_source;
};

} // namespace varnolt
