#include "core/selection/TitleOrder.h"

#include "core/mainwindow/MainWindowState.h"

#include <algorithm>
#include <string_view>

namespace varnolt {

namespace {

// Kept small (16 bytes): the sort swaps keys many times over. `folded` is the row's fold key
// (ReleaseRows::foldKey), read through foldAscii.
struct Key
{
    const char16_t *folded;
    int size;
    int index; // into the rows being sorted

    // The folded code unit at depth, or -1 past the end (so shorter texts sort first).
    int at(int depth) const { return depth < size ? foldAscii(folded[depth]) : -1; }
};

using Lists = std::array<const ReleaseRows *, PublisherTable::Count>;

std::u16string_view units(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), size_t(text.size())};
}

// The folded texts of a and b compared from depth on.
int compareFolded(const Key &a, const Key &b, int depth)
{
    const int n = std::min(a.size, b.size);
    for (int i = depth; i < n; ++i) {
        const char16_t x = foldAscii(a.folded[i]);
        const char16_t y = foldAscii(b.folded[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

// Order among rows whose folded titles are equal: the exact title, then list and row.
struct TieLess
{
    const std::vector<TitleOrder::Ref> &refs; // by key index
    const Lists &lists;

    QStringView title(const TitleOrder::Ref &ref) const
    {
        return lists[ref.listBox - 1]->title(ref.row);
    }
    bool operator()(const Key &a, const Key &b) const
    {
        const TitleOrder::Ref &x = refs[size_t(a.index)];
        const TitleOrder::Ref &y = refs[size_t(b.index)];
        if (const int c = units(title(x)).compare(units(title(y))); c != 0)
            return c < 0;
        if (x.listBox != y.listBox)
            return x.listBox < y.listBox;
        return x.row < y.row;
    }
};

// Sorts by the rest of the folded text from depth on, then the tie order.
void compareSort(Key *keys, size_t n, int depth, const TieLess &tieLess)
{
    std::sort(keys, keys + n, [&](const Key &a, const Key &b) {
        if (const int c = compareFolded(a, b, depth); c != 0)
            return c < 0;
        return tieLess(a, b);
    });
}

// Nested calls past this many sort the rest by whole comparisons. Looping on the largest part
// already keeps the nesting under log2 of the row count; this is the guard behind it.
constexpr int MaxNesting = 48;

struct Range
{
    Key *keys;
    size_t n;
    int depth;
};

// Three-way radix quicksort (Bentley and Sedgewick): titles share long prefixes ("Amazing
// Spider-Man ..."), and this compares each prefix unit about once instead of at every
// comparison of a plain sort. A list file is outside input: titles that share a prefix of any
// length must not deepen the recursion, so it recurses into the two smaller parts and loops
// on the largest.
void sortFrom(Range range, const TieLess &tieLess, int nesting = 0)
{
    while (range.n > 1) {
        Key *const keys = range.keys;
        const size_t n = range.n;
        const int depth = range.depth;
        if (n < 12 || nesting > MaxNesting) {
            compareSort(keys, n, depth, tieLess);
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
        Range parts[3] = {{keys, lt, depth}, {keys + lt, gt - lt, depth + 1}, {keys + gt, n - gt, depth}};
        if (pivot < 0) {
            std::sort(keys + lt, keys + gt, tieLess); // equal folded texts
            parts[1].n = 0;
        }
        Range *largest = std::max_element(std::begin(parts), std::end(parts),
                                          [](const Range &x, const Range &y) { return x.n < y.n; });
        for (Range &part : parts) {
            if (&part != largest)
                sortFrom(part, tieLess, nesting + 1);
        }
        range = *largest;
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
    std::vector<Ref> refs;
    Lists lists{};
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n)
        total += size_t(m_main.listBox(n).rowCount());
    keys.reserve(total);
    refs.reserve(total);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseRows &rows = m_main.listBox(n).releases();
        lists[n - 1] = &rows;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringView folded = rows.foldKey(i);
            keys.push_back({reinterpret_cast<const char16_t *>(folded.data()), int(folded.size()),
                            int(refs.size())});
            refs.push_back({std::uint8_t(n), i});
        }
    }
    sortFrom({keys.data(), keys.size(), 0}, TieLess{refs, lists});
    m_rows.clear();
    m_rows.reserve(keys.size());
    for (const Key &key : keys)
        m_rows.push_back(refs[size_t(key.index)]);
    m_valid = true;
}

} // namespace varnolt
