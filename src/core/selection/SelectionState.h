#pragma once

#include "core/common/TitleList.h"
#include "core/releases/PublisherTable.h"
#include "core/selection/SelectionTotals.h"
#include "core/selection/TitleOrder.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <vector>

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
    // eight lists and the two factors (percent / 100 + 1), then emits totalsChanged() once.
    // When only a few ticks changed since the last recount (a user's tick), the last figures
    // and list are updated by those rows; anything else is counted afresh. Both give the same
    // figures and list.
    void recount(double discount, double tax);

    // Sets the figures as a recount would: ticked and total rows per list (by list-box number
    // - 1), the money figures and the ticked titles in title order. Emits totalsChanged().
    void setFigures(const std::array<int, PublisherTable::Count> &selected,
                    const std::array<int, PublisherTable::Count> &rows,
                    const SelectionTotals &totals, const QStringList &currentList);

    bool counted() const { return m_counted; }
    const SelectionTotals &totals() const { return m_totals; }

    // Count line of list-box number n (1..8): "3 out of 40 new Dark Horse items are selected."
    QString countText(int listBox) const;
    // "3 out of 120 titles selected totalling $11.66." (empty before the first recount)
    QString totalSelected() const;
    // "$11.97 base - $1.20 discount + $0.89 tax." or SelectionTotals::NoDetail (empty before
    // the first recount).
    QString detailText() const;
    // The rows of CurrentList.ListBox1: one ticked title per ticked row, in title order.
    const TitleList &currentList() const { return m_currentList; }

    // The ticked titles as they stand, in title order (SelectionPasses::tickedTitles): the
    // last recount's list, shared, while no row has changed since; else walked afresh.
    TitleList tickedTitles();

Q_SIGNALS:
    void totalsChanged();

private:
    // A change of ticks only in rows first..last of list-box number listBox, or (listBox 0)
    // of anything else.
    void rowsChanged(int listBox, int first, int last);
    void recountAll(double discount, double tax);
    bool recountChangedRows();
    void publish(double discount, double tax);

    // The ticked places before `place` in the title order, by the tree of counts.
    bool isTickedAt(int place) const;
    int tickedBefore(int place) const;
    void setTickedAt(int place, bool ticked);

    MainWindowState &m_main;
    TitleOrder m_titleOrder;
    bool m_counted = false;
    bool m_currentListFresh = false; // no row changed since the recount that made the list
    std::array<int, PublisherTable::Count> m_selected{};
    std::array<int, PublisherTable::Count> m_rows{};
    SelectionTotals m_totals;
    // Edited in place by an update: a snapshot that shares it keeps its own chunks.
    TitleList m_currentList;

    // What the last recount counted, for updating it by the rows whose ticks changed since:
    // the places in the title order of the ticked rows as the last full recount found them
    // (ascending), the base, and per list the rows changed since (first, last; -1 when none).
    bool m_updatable = false;
    std::vector<int> m_tickedPlaces;
    qint64 m_baseCents = 0;
    std::array<std::pair<int, int>, PublisherTable::Count> m_changed{};
    // Made from m_tickedPlaces at the first update and kept by every update since: each
    // row's place in the title order, per list; whether each place is counted as ticked, a
    // bit a place; and a tree of counts over those words of 64 places (Fenwick), which with
    // the place's own word tells its index in the ticked list without walking the list.
    std::array<std::vector<int>, PublisherTable::Count> m_placeOf;
    std::vector<quint64> m_tickedWords;
    std::vector<int> m_tickedTree;
    bool m_placesMade = false;
};

} // namespace varnolt
