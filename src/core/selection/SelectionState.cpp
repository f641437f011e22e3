#include "core/selection/SelectionState.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/SelectionPasses.h"

#include <algorithm>
#include <limits>

namespace varnolt {

namespace {
constexpr qint64 MaxCents = std::numeric_limits<qint64>::max() / 4;
} // namespace

SelectionState::SelectionState(MainWindowState &main, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_titleOrder(main)
{
    const auto changed = [this] { m_currentListFresh = false; };
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel *list = &main.listBox(n);
        connect(list, &QAbstractItemModel::dataChanged, this, changed);
        connect(list, &QAbstractItemModel::modelReset, this, changed);
        connect(list, &QAbstractItemModel::rowsInserted, this, changed);
        connect(list, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(list, &QAbstractItemModel::rowsMoved, this, changed);
        connect(list, &QAbstractItemModel::layoutChanged, this, changed);
    }
}

QStringList SelectionState::tickedTitles()
{
    if (m_currentListFresh)
        return m_currentList;
    return SelectionPasses::tickedTitles(m_main, m_titleOrder);
}

void SelectionState::recount(double discount, double tax)
{
    std::array<int, PublisherTable::Count> selected{};
    std::array<int, PublisherTable::Count> rows{};
    qint64 baseCents = 0;
    QStringList titles;
    // About as many titles as last time: a tick adds or takes one.
    titles.reserve(m_currentList.size() + 1);
    // One walk in title order gives the counts, the base and the sorted Current Selections.
    std::array<const ReleaseRows *, PublisherTable::Count> lists{};
    for (int n = 1; n <= PublisherTable::Count; ++n)
        lists[n - 1] = &m_main.listBox(n).releases();
    const std::vector<TitleOrder::Ref> &order = m_titleOrder.rows();
    // The rows of a large week lie beyond the caches: ask for them a little ahead of the walk.
    constexpr size_t RowsAhead = 16;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + RowsAhead < order.size())
            lists[order[i + RowsAhead].listBox - 1]->prefetchRow(order[i + RowsAhead].row);
        const TitleOrder::Ref &ref = order[i];
        const ReleaseRows &rows = *lists[ref.listBox - 1];
        if (!rows.isTicked(ref.row))
            continue;
        ++selected[ref.listBox - 1];
        titles.append(rows.titleText(ref.row));
        // Held within half the range: garbage prices must not overflow the sum or the total.
        baseCents = std::clamp(baseCents + std::clamp(rows.priceCents(ref.row), -MaxCents, MaxCents),
                               -MaxCents, MaxCents);
    }

    int selectedTotal = 0;
    int rowTotal = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        rows[n - 1] = m_main.listBox(n).rowCount();
        rowTotal += rows[n - 1];
        selectedTotal += selected[n - 1];
    }
    setFigures(selected, rows,
               SelectionTotals::compute(selectedTotal, rowTotal, baseCents, discount, tax), titles);
    m_currentListFresh = true;
}

void SelectionState::setFigures(const std::array<int, PublisherTable::Count> &selected,
                                const std::array<int, PublisherTable::Count> &rows,
                                const SelectionTotals &totals, const QStringList &currentList)
{
    m_counted = true;
    m_currentListFresh = false; // figures set from outside may not follow the rows
    m_selected = selected;
    m_rows = rows;
    m_totals = totals;
    m_currentList = currentList;
    Q_EMIT totalsChanged();
}

QString SelectionState::countText(int listBox) const
{
    if (!m_counted)
        return MainWindowState::NoDataText;
    return QString::number(m_selected.at(listBox - 1)) + QStringLiteral(" out of ")
           + QString::number(m_rows.at(listBox - 1))
           + QString::fromUtf16(PublisherTable::forListBox(listBox).countEnding);
}

QString SelectionState::totalSelected() const
{
    return m_counted ? m_totals.totalSelectedText() : QString();
}

QString SelectionState::detailText() const
{
    return m_counted ? m_totals.detailText() : QString();
}

} // namespace varnolt
