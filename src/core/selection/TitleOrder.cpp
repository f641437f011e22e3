/*
 * Keeps every row of the publisher lists as a (list, row) reference sorted by title. Structural
 * changes to any list mark the order stale, and rows() rebuilds it only when next asked, so a run
 * of changes costs one sort.
 */
#include "core/selection/TitleOrder.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/releases/TitleSort.h"

#include <array>

namespace varnolt {

TitleOrder::TitleOrder(MainWindowState &main, QObject *parent)
    : QObject(parent)
    , m_main(main)
{
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel *list = &main.listBox(n);
        connect(list, &QAbstractItemModel::modelReset, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsInserted, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsRemoved, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsMoved, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::layoutChanged, this, &TitleOrder::invalidate);
        // Roles that are not exactly the check-state role, an empty list included, invalidate the
        // order.
        connect(list, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // A tick changes no title; anything else might.
                    if (roles.size() != 1 || roles.first() != Qt::CheckStateRole)
                        invalidate();
                });
    }
}

const std::vector<TitleOrder::Ref> &TitleOrder::rows()
{
    if (!m_valid)
        rebuild();
    return m_rows;
}

void TitleOrder::rebuild()
{
    // Indexed by list-box number, so that the sorted refs are the order as it is kept.
    static const ReleaseRows none;
    // Slot 0 points at an empty list, so list-box number n indexes its own rows directly.
    std::array<const ReleaseRows *, PublisherTable::Count + 1> lists{&none};
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        lists[size_t(n)] = &m_main.listBox(n).releases();
        total += size_t(lists[size_t(n)]->size());
    }
    // Lists of 2 and 3 rows give {1,0},{1,1},{2,0},{2,1},{2,2} before TitleSort reorders them.
    m_rows.resize(total);
    Ref *ref = m_rows.data();
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const int size = int(lists[size_t(n)]->size());
        for (int i = 0; i < size; ++i)
            *ref++ = {std::uint8_t(n), i};
    }
    TitleSort::sort(lists, m_rows);
    m_valid = true;
}

} // namespace varnolt
