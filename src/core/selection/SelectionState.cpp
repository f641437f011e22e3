#include "core/selection/SelectionState.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/SelectionPasses.h"

namespace varnolt {

SelectionState::SelectionState(MainWindowState &main, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_titleOrder(main)
{
    // Any change of ticks, titles or rows leaves the recount's list behind the rows.
    const auto changed = [this] { m_listCurrent = false; };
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
    if (m_listCurrent)
        return m_currentList;
    return SelectionPasses::tickedTitles(m_main, m_titleOrder);
}

void SelectionState::recount(double discount, double tax)
{
    std::array<int, PublisherTable::Count> selected{};
    std::array<int, PublisherTable::Count> rows{};
    qint64 baseCents = 0;
    QStringList titles;
    // Room for the last count and one tick more: the list is not copied as it grows.
    titles.reserve(m_currentList.size() + 1);
    // One walk in title order gives the counts, the base and the sorted Current Selections.
    for (const TitleOrder::Ref &ref : m_titleOrder.rows()) {
        const ReleaseRows &list = m_main.listBox(ref.list).releases();
        if (!list.isTicked(ref.row))
            continue;
        ++selected[ref.list - 1];
        titles.append(list.titleText(ref.row));
        // Prices are held at $1,000,000.00 when read: no sum of rows comes near overflowing.
        baseCents += list.priceCents(ref.row);
    }
    int selectedTotal = 0;
    int rowTotal = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        rows[n - 1] = m_main.listBox(n).rowCount();
        rowTotal += rows[n - 1];
        selectedTotal += selected[n - 1];
    }
    m_counted = true;
    m_selected = selected;
    m_rows = rows;
    m_currentList = std::move(titles);
    m_listCurrent = true;
    m_totals = SelectionTotals::compute(selectedTotal, rowTotal, baseCents, discount, tax);
    Q_EMIT totalsChanged();
}

void SelectionState::setFigures(const std::array<int, PublisherTable::Count> &selected,
                                const std::array<int, PublisherTable::Count> &rows,
                                const SelectionTotals &totals, const QStringList &currentList)
{
    m_counted = true;
    m_selected = selected;
    m_rows = rows;
    m_totals = totals;
    m_currentList = currentList;
    m_listCurrent = false; // a list given, not counted from the rows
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
