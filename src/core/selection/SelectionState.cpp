#include "core/selection/SelectionState.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/SelectionPasses.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace varnolt {

namespace {
constexpr qint64 MaxCents = std::numeric_limits<qint64>::max() / 4;
} // namespace

SelectionState::SelectionState(MainWindowState &main, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_titleOrder(main)
{
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel *list = &main.listBox(n);
        const auto changed = [this] { rowsChanged(0, 0, 0); };
        connect(list, &QAbstractItemModel::dataChanged, this,
                [this, n](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                    // A tick changes no title and so keeps the title order.
                    if (roles.size() == 1 && roles.first() == Qt::CheckStateRole)
                        rowsChanged(n, first.row(), last.row());
                    else
                        rowsChanged(0, 0, 0);
                });
        connect(list, &QAbstractItemModel::modelReset, this, changed);
        connect(list, &QAbstractItemModel::rowsInserted, this, changed);
        connect(list, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(list, &QAbstractItemModel::rowsMoved, this, changed);
        connect(list, &QAbstractItemModel::layoutChanged, this, changed);
    }
}

void SelectionState::rowsChanged(int listBox, int first, int last)
{
    m_currentListFresh = false;
    if (!m_updatable)
        return;
    if (listBox == 0 || first < 0 || last < first) {
        m_updatable = false;
        return;
    }
    std::pair<int, int> &range = m_changed[size_t(listBox - 1)];
    range = range.first < 0 ? std::pair(first, last)
                            : std::pair(std::min(range.first, first), std::max(range.second, last));
}

TitleList SelectionState::tickedTitles()
{
    if (m_currentListFresh)
        return m_currentList;
    return SelectionPasses::tickedTitles(m_main, m_titleOrder);
}

void SelectionState::recount(double discount, double tax)
{
    if (!recountChangedRows())
        recountAll(discount, tax);
    else
        publish(discount, tax);
}

void SelectionState::recountAll(double discount, double tax)
{
    std::array<int, PublisherTable::Count> selected{};
    qint64 baseCents = 0;
    TitleList titles;
    // Chunks sized for about as many titles as last time (a tick adds or takes one), or for
    // half the rows at the first count; each filled in place and handed over whole.
    const std::vector<TitleOrder::Ref> &order = m_titleOrder.rows();
    const qsizetype expected = m_counted ? m_currentList.size() : qsizetype(order.size()) / 2;
    titles.expectSize(expected); // for the edits of later updates too
    qsizetype fill = TitleList::chunkFill(expected);
    QStringList chunk;
    chunk.reserve(fill);
    m_tickedPlaces.clear();
    m_tickedPlaces.reserve(size_t(m_currentList.size()) + 1);
    // One walk in title order gives the counts, the base and the sorted Current Selections.
    std::array<const ReleaseRows *, PublisherTable::Count> lists{};
    for (int n = 1; n <= PublisherTable::Count; ++n)
        lists[n - 1] = &m_main.listBox(n).releases();
    // The rows of a large week lie beyond the caches: ask for them a little ahead of the walk.
    constexpr size_t RowsAhead = 16;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + RowsAhead < order.size())
            lists[order[i + RowsAhead].list - 1]->prefetchRow(order[i + RowsAhead].row);
        const TitleOrder::Ref &ref = order[i];
        const ReleaseRows &rows = *lists[ref.list - 1];
        if (!rows.isTicked(ref.row))
            continue;
        ++selected[ref.list - 1];
        if (chunk.size() == fill) {
            titles.appendChunk(std::move(chunk));
            fill = TitleList::chunkFill(std::max(titles.size(), expected));
            chunk = QStringList();
            chunk.reserve(fill);
        }
        chunk.emplaceBack(rows.titleText(ref.row));
        m_tickedPlaces.push_back(int(i));
        // Held within half the range: garbage prices must not overflow the sum or the total.
        baseCents = std::clamp(baseCents + std::clamp(rows.priceCents(ref.row), -MaxCents, MaxCents),
                               -MaxCents, MaxCents);
    }
    if (!chunk.isEmpty())
        titles.appendChunk(std::move(chunk));

    std::array<int, PublisherTable::Count> rows{};
    for (int n = 1; n <= PublisherTable::Count; ++n)
        rows[n - 1] = m_main.listBox(n).rowCount();
    m_selected = selected;
    m_rows = rows;
    m_baseCents = baseCents;
    m_currentList = std::move(titles);
    m_placesMade = false;
    m_changed.fill({-1, -1});
    m_updatable = true;
    publish(discount, tax);
}

bool SelectionState::recountChangedRows()
{
    // Many changed rows cost more one by one than a walk over all of them.
    constexpr qsizetype MostRows = 64;
    // A row's price is at most MaxPriceCents: far below this, a sum of them cannot have been
    // held at the limit by the walk, so adding and taking prices gives the walk's figure.
    constexpr qint64 PlainSum = MaxCents / 2;
    if (!m_updatable || m_baseCents > PlainSum || m_baseCents < -PlainSum)
        return false;
    qsizetype changedRows = 0;
    for (const auto &[first, last] : m_changed)
        changedRows += first < 0 ? 0 : qsizetype(last) - first + 1;
    if (changedRows > MostRows)
        return false;

    if (!m_placesMade && changedRows > 0) {
        const std::vector<TitleOrder::Ref> &order = m_titleOrder.rows();
        for (int n = 1; n <= PublisherTable::Count; ++n)
            m_placeOf[size_t(n - 1)].resize(size_t(m_main.listBox(n).rowCount()));
        for (size_t i = 0; i < order.size(); ++i)
            m_placeOf[order[i].list - 1][size_t(order[i].row)] = int(i);
        const size_t words = (order.size() + 63) / 64;
        m_tickedWords.assign(words, 0);
        for (const int place : m_tickedPlaces)
            m_tickedWords[size_t(place) / 64] |= quint64(1) << (place % 64);
        // The tree made in one pass: node k counts the ticked places of words k - lowbit(k)
        // .. k - 1.
        m_tickedTree.assign(words + 1, 0);
        for (size_t k = 1; k <= words; ++k) {
            m_tickedTree[k] += std::popcount(m_tickedWords[k - 1]);
            const size_t up = k + (k & (~k + 1));
            if (up <= words)
                m_tickedTree[up] += m_tickedTree[k];
        }
        m_placesMade = true;
    }
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const auto [first, last] = m_changed[size_t(n - 1)];
        if (first < 0)
            continue;
        const ReleaseRows &rows = m_main.listBox(n).releases();
        for (int row = first; row <= last && row < rows.size(); ++row) {
            const int place = m_placeOf[size_t(n - 1)][size_t(row)];
            const bool ticked = rows.isTicked(row);
            if (ticked == isTickedAt(place))
                continue;
            const qsizetype index = tickedBefore(place);
            const qint64 cents = rows.priceCents(row);
            setTickedAt(place, ticked);
            // A snapshot sharing the list keeps its chunks: only the edited one is copied.
            if (ticked) {
                m_currentList.insert(index, rows.titleText(row));
                ++m_selected[size_t(n - 1)];
                m_baseCents += cents;
            } else {
                m_currentList.removeAt(index);
                --m_selected[size_t(n - 1)];
                m_baseCents -= cents;
            }
        }
    }
    m_changed.fill({-1, -1});
    return true;
}

bool SelectionState::isTickedAt(int place) const
{
    return (m_tickedWords[size_t(place) / 64] >> (place % 64)) & 1;
}

int SelectionState::tickedBefore(int place) const
{
    const size_t word = size_t(place) / 64;
    int count = std::popcount(m_tickedWords[word] & ((quint64(1) << (place % 64)) - 1));
    for (size_t k = word; k > 0; k &= k - 1)
        count += m_tickedTree[k];
    return count;
}

void SelectionState::setTickedAt(int place, bool ticked)
{
    quint64 &word = m_tickedWords[size_t(place) / 64];
    const quint64 bit = quint64(1) << (place % 64);
    word = ticked ? (word | bit) : (word & ~bit);
    const int step = ticked ? 1 : -1;
    for (size_t k = size_t(place) / 64 + 1; k < m_tickedTree.size(); k += k & (~k + 1))
        m_tickedTree[k] += step;
}

void SelectionState::publish(double discount, double tax)
{
    int selectedTotal = 0;
    int rowTotal = 0;
    for (int n = 0; n < PublisherTable::Count; ++n) {
        rowTotal += m_rows[size_t(n)];
        selectedTotal += m_selected[size_t(n)];
    }
    m_counted = true;
    m_totals = SelectionTotals::compute(selectedTotal, rowTotal, m_baseCents, discount, tax);
    m_currentListFresh = true;
    Q_EMIT totalsChanged();
}

void SelectionState::setFigures(const std::array<int, PublisherTable::Count> &selected,
                                const std::array<int, PublisherTable::Count> &rows,
                                const SelectionTotals &totals, const QStringList &currentList)
{
    m_counted = true;
    m_currentListFresh = false; // figures set from outside may not follow the rows
    m_updatable = false;
    m_selected = selected;
    m_rows = rows;
    m_totals = totals;
    m_currentList = TitleList(currentList);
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
