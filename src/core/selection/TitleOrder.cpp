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
    std::array<const ReleaseRows *, PublisherTable::Count> lists{};
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        lists[size_t(n - 1)] = &m_main.listBox(n).releases();
        total += size_t(lists[size_t(n - 1)]->size());
    }
    std::vector<TitleSort::Ref> refs;
    refs.reserve(total);
    for (int n = 0; n < PublisherTable::Count; ++n) {
        for (int i = 0; i < lists[size_t(n)]->size(); ++i)
            refs.push_back({std::uint8_t(n), i});
    }
    TitleSort::sort(lists, refs);
    m_rows.clear();
    m_rows.reserve(refs.size());
    for (const TitleSort::Ref &ref : refs)
        m_rows.push_back({std::uint8_t(ref.list + 1), ref.row});
    m_valid = true;
}

} // namespace varnolt
