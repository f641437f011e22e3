#pragma once

#include "core/releases/PublisherTable.h"
#include "core/selection/SelectionTotals.h"
#include "core/selection/TitleOrder.h"

#include <QObject>
#include <QStringList>

#include <array>

namespace varnolt {

class MainWindowState;

// The selection engine's state beside the main window's lists: the rows in title order, and
// the figures of the last recount (CountSelectedTitles). Every text the recount shows is
// derived from those figures: the eight count lines, TotalSelected, DetailText and the
// Current Selections list. Before the first recount the count lines read "No data files
// installed" and the two totals texts are empty.
class SelectionState : public QObject
{
    Q_OBJECT

public:
    // main must outlive the state; the title order follows its lists.
    explicit SelectionState(MainWindowState &main, QObject *parent = nullptr);

    TitleOrder &titleOrder() { return m_titleOrder; }

    // The recount: counts, base, discount, tax and total from the ticks and prices of the
    // eight lists and the two factors (percent / 100 + 1), and the ticked titles in title
    // order, in one walk over every row; then emits totalsChanged() once.
    void recount(double discount, double tax);

    // Sets the figures as a recount would: ticked and total rows per list (by list-box number
    // - 1), the money figures and the ticked titles in title order. Emits totalsChanged().
    void setFigures(const std::array<int, PublisherTable::Count> &selected,
                    const std::array<int, PublisherTable::Count> &rows,
                    const SelectionTotals &totals, const QStringList &currentList);

    const SelectionTotals &totals() const { return m_totals; }

    // Count line of list-box number n (1..8): "3 out of 40 new Dark Horse items are selected."
    QString countText(int listBox) const;
    // "3 out of 120 titles selected totalling $11.66." (empty before the first recount)
    QString totalSelected() const;
    // "$11.97 base - $1.20 discount + $0.89 tax." or SelectionTotals::NoDetail (empty before
    // the first recount).
    QString detailText() const;
    // The rows of CurrentList.ListBox1: one ticked title per ticked row, in title order.
    const QStringList &currentList() const { return m_currentList; }

    // The ticked titles as they stand now, in title order (SelectionPasses::tickedTitles).
    // While no row has changed since the last recount this is the recount's own list, so a
    // tick's snapshot shares it instead of walking the rows again.
    QStringList tickedTitles();

Q_SIGNALS:
    void totalsChanged();

private:
    MainWindowState &m_main;
    TitleOrder m_titleOrder;
    bool m_counted = false;
    bool m_listCurrent = false; // m_currentList is the ticks as the rows stand
    std::array<int, PublisherTable::Count> m_selected{};
    std::array<int, PublisherTable::Count> m_rows{};
    SelectionTotals m_totals;
    QStringList m_currentList;
};

} // namespace varnolt
