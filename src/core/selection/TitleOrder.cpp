#include "core/selection/TitleOrder.h"

#include "core/mainwindow/MainWindowState.h"

#include <algorithm>
#include <string_view>

namespace varnolt {

namespace {

struct Key
{
    const char16_t *folded;
    int size;
    const QString *title;
    TitleOrder::Ref ref;

    // The code unit at depth, or -1 past the end (so shorter texts sort first).
    int at(int depth) const { return depth < size ? folded[depth] : -1; }
};

std::u16string_view units(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
}

// Order among texts whose folded forms are equal: the exact title, then list and row.
bool tieLess(const Key &a, const Key &b)
{
    if (const int c = units(*a.title).compare(units(*b.title)); c != 0)
        return c < 0;
    if (a.ref.listBox != b.ref.listBox)
        return a.ref.listBox < b.ref.listBox;
    return a.ref.row < b.ref.row;
}

// Full order, for the small ranges: folded from depth on (the first depth units are equal).
bool lessFrom(const Key &a, const Key &b, int depth)
{
    const std::u16string_view x(a.folded + std::min(depth, a.size), size_t(a.size - std::min(depth, a.size)));
    const std::u16string_view y(b.folded + std::min(depth, b.size), size_t(b.size - std::min(depth, b.size)));
    if (const int c = x.compare(y); c != 0)
        return c < 0;
    return tieLess(a, b);
}

// Three-way radix quicksort (Bentley and Sedgewick): titles share long prefixes ("Amazing
// Spider-Man ..."), and this compares each prefix unit about once instead of at every
// comparison of a plain sort.
void sortFrom(Key *keys, size_t n, int depth)
{
    while (n > 1) {
        if (n < 12) {
            std::sort(keys, keys + n, [depth](const Key &a, const Key &b) { return lessFrom(a, b, depth); });
            return;
        }
        const int a = keys[0].at(depth), b = keys[n / 2].at(depth), c = keys[n - 1].at(depth);
        const int pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
        size_t lt = 0, i = 0, gt = n;
        while (i < gt) {
            const int u = keys[i].at(depth);
            if (u < pivot)
                std::swap(keys[lt++], keys[i++]);
            else if (u > pivot)
                std::swap(keys[i], keys[--gt]);
            else
                ++i;
        }
        sortFrom(keys, lt, depth);
        if (pivot < 0)
            std::sort(keys + lt, keys + gt, tieLess); // equal folded texts
        else
            sortFrom(keys + lt, gt - lt, depth + 1);
        keys += gt;
        n -= gt;
    }
}

} // namespace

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
    std::vector<Key> keys;
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n)
        total += size_t(m_main.listBox(n).rowCount());
    keys.reserve(total);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const QList<ReleaseRow> &rows = m_main.listBox(n).rows();
        for (int i = 0; i < rows.size(); ++i) {
            const QString &folded = rows[i].foldedTitle;
            keys.push_back({reinterpret_cast<const char16_t *>(folded.constData()),
                            int(folded.size()), &rows[i].title, {std::uint8_t(n), i}});
        }
    }
    sortFrom(keys.data(), keys.size(), 0);
    m_rows.clear();
    m_rows.reserve(keys.size());
    for (const Key &key : keys)
        m_rows.push_back(key.ref);
    m_valid = true;
}

} // namespace varnolt
