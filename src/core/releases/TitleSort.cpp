#include "core/releases/TitleSort.h"

#include "core/common/Lanes.h"
#include "core/platform/ScratchMemory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace varnolt::TitleSort {

namespace {

// A row's fold key (ReleaseRows::foldKey), read through foldAscii.
struct Text
{
    const char16_t *folded;
    qsizetype size;
};

QStringView view(const Text &text)
{
    return QStringView(text.folded, text.size);
}

// A row being sorted, with eight units of its folded title from the depth its group has
// reached, one byte each, packed so that the numbers compare as the texts do: a unit below 254
// is its value + 1, 0 stands past the end (a shorter text sorts first), and 255 from the first
// unit of 254 up, whose order the bytes do not tell (a run holding one is compared whole).
struct Item
{
    std::uint64_t prefix;
    std::uint32_t row; // into the texts and refs
};

constexpr int PrefixUnits = 8;

// The first prefixes of each row, read once in the order the rows lie in memory: the groups
// after the first then find theirs side by side here instead of in the rows' texts.
constexpr int KeptPrefixes = 4;
using KeptPrefix = std::array<std::uint64_t, KeptPrefixes>;

std::uint64_t prefixAt(const Text &text, qsizetype depth)
{
    if (depth + PrefixUnits <= text.size) {
        // Eight units at once: A-Z lowered, + 1, in big-endian byte order.
        Units8 u = loadUnits8(text.folded + depth);
        const Units8 upper = (u - splat(u'A')) < splat(26);
        u = u | (upper & splat(0x20));
        if (laneBits(Units8(u > splat(253))) == 0) {
            const Bytes8 bytes = __builtin_convertvector(u + splat(1), Bytes8);
            std::uint64_t packed;
            std::memcpy(&packed, &bytes, sizeof packed);
            if constexpr (std::endian::native == std::endian::little)
                packed = __builtin_bswap64(packed);
            return packed;
        }
    }
    // From a unit of 254 up, the bytes no longer tell the order: that byte and all after it are
    // 255, so that texts that agree before it fall into one run, which is compared whole.
    std::uint64_t packed = 0;
    bool told = true;
    for (int k = 0; k < PrefixUnits; ++k) {
        const qsizetype at = depth + k;
        unsigned byte = 255;
        if (told) {
            byte = 0;
            if (at < text.size) {
                const unsigned unit = foldAscii(text.folded[at]);
                told = unit < 254;
                byte = told ? unit + 1 : 255;
            }
        }
        packed = (packed << 8) | byte;
    }
    return packed;
}

// The prefix reaches past the end of its text: rows with equal such prefixes have equal texts.
bool endsIn(std::uint64_t prefix)
{
    for (int k = 0; k < PrefixUnits; ++k, prefix >>= 8) {
        if ((prefix & 0xFF) == 0)
            return true;
    }
    return false;
}

bool inexact(std::uint64_t prefix)
{
    for (int k = 0; k < PrefixUnits; ++k, prefix >>= 8) {
        if ((prefix & 0xFF) == 0xFF)
            return true;
    }
    return false;
}

std::u16string_view units(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), size_t(text.size())};
}

// The rows' texts and order among rows whose folded titles are equal: the exact title, then
// list and row.
struct Rows
{
    const Text *texts;
    const KeptPrefix *kept;
    std::span<const Ref> refs;
    std::span<const ReleaseRows *const> lists;

    QStringView title(const Ref &ref) const
    {
        return lists[ref.list]->title(ref.row);
    }
    bool tieLess(const Item &a, const Item &b) const
    {
        const Ref &x = refs[a.row];
        const Ref &y = refs[b.row];
        if (const int c = units(title(x)).compare(units(title(y))); c != 0)
            return c < 0;
        if (x.list != y.list)
            return x.list < y.list;
        return x.row < y.row;
    }
    std::uint64_t prefix(std::uint32_t row, qsizetype depth) const
    {
        const qsizetype k = depth / PrefixUnits;
        return k < KeptPrefixes ? kept[row][size_t(k)] : prefixAt(texts[row], depth);
    }
    // The whole order, for rows whose texts agree before depth.
    bool less(const Item &a, const Item &b, qsizetype depth) const
    {
        if (const int c = compareFolded(view(texts[a.row]), view(texts[b.row]), depth); c != 0)
            return c < 0;
        return tieLess(a, b);
    }
};

// Sorts items by prefix, least significant byte first, skipping bytes that all items share.
// spare has room for n items.
void radixSort(Item *items, size_t n, Item *spare)
{
    std::array<std::array<std::uint32_t, 256>, PrefixUnits> counts{};
    for (size_t i = 0; i < n; ++i) {
        const std::uint64_t prefix = items[i].prefix;
        for (int d = 0; d < PrefixUnits; ++d)
            ++counts[size_t(d)][(prefix >> (8 * d)) & 0xFF];
    }
    Item *from = items;
    Item *to = spare;
    for (int d = 0; d < PrefixUnits; ++d) {
        std::array<std::uint32_t, 256> &count = counts[size_t(d)];
        if (count[(from[0].prefix >> (8 * d)) & 0xFF] == n)
            continue;
        std::uint32_t sum = 0;
        for (std::uint32_t &c : count)
            sum += std::exchange(c, sum);
        for (size_t i = 0; i < n; ++i)
            to[count[(from[i].prefix >> (8 * d)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + n, items);
}

// Groups below this size are sorted by comparisons of their prefixes.
constexpr size_t RadixFrom = 256;

struct Group
{
    size_t first;
    size_t n;
    qsizetype depth; // the texts agree before it
};

// Sorts rows by their folded titles eight units at a time: each group of rows that agree so
// far is sorted by the next eight units packed into a number (radix sort when the group is
// large, else comparisons of those numbers), and each run of equal numbers becomes a group
// of its own. Titles share long prefixes ("Amazing Spider-Man ..."), and this reads each unit
// of a prefix once. A list file is outside input: the groups wait on a list instead of a
// call stack, so that titles sharing a prefix of any length cannot deepen the recursion.
// spare has room for as many items.
void sortRows(std::span<Item> items, Item *spare, const Rows &rows)
{
    std::vector<Group> groups{{0, items.size(), 0}};
    while (!groups.empty()) {
        const Group group = groups.back();
        groups.pop_back();
        Item *const begin = items.data() + group.first;
        Item *const end = begin + group.n;
        if (group.depth > 0) {
            for (Item *item = begin; item != end; ++item)
                item->prefix = rows.prefix(item->row, group.depth);
        }
        if (group.n >= RadixFrom)
            radixSort(begin, group.n, spare);
        else
            std::sort(begin, end, [](const Item &a, const Item &b) { return a.prefix < b.prefix; });
        for (Item *run = begin; run != end;) {
            Item *runEnd = run + 1;
            while (runEnd != end && runEnd->prefix == run->prefix)
                ++runEnd;
            const size_t size = size_t(runEnd - run);
            if (size > 1) {
                if (endsIn(run->prefix)) {
                    std::sort(run, runEnd, [&](const Item &a, const Item &b) { return rows.tieLess(a, b); });
                } else if (inexact(run->prefix)) {
                    const qsizetype depth = group.depth;
                    std::sort(run, runEnd, [&](const Item &a, const Item &b) { return rows.less(a, b, depth); });
                } else {
                    groups.push_back({size_t(run - items.data()), size, group.depth + PrefixUnits});
                }
            }
            run = runEnd;
        }
    }
}

} // namespace

void sort(std::span<const ReleaseRows *const> lists, std::vector<Ref> &refs)
{
    // All working arrays in one piece of scratch room (on huge pages when large: a week's sort
    // touches tens of bytes a row of fresh memory), given back at the end.
    static_assert(alignof(KeptPrefix) <= alignof(Text) && alignof(Text) <= alignof(Item)
                  && alignof(Item) <= alignof(std::max_align_t));
    static_assert(sizeof(Ref) <= sizeof(Text));
    const size_t n = refs.size();
    ScratchMemory scratch(n * (2 * sizeof(Item) + sizeof(Text) + sizeof(KeptPrefix)));
    auto *const items = static_cast<Item *>(scratch.data());
    Item *const spare = items + n;
    auto *const texts = reinterpret_cast<Text *>(spare + n);
    auto *const kept = reinterpret_cast<KeptPrefix *>(texts + n);
    for (size_t i = 0; i < n; ++i) {
        const Ref &ref = refs[i];
        const QStringView folded = lists[ref.list]->foldKey(ref.row);
        const Text text{reinterpret_cast<const char16_t *>(folded.data()), folded.size()};
        KeptPrefix prefixes;
        for (int k = 0; k < KeptPrefixes; ++k)
            prefixes[size_t(k)] = prefixAt(text, qsizetype(k) * PrefixUnits);
        new (items + i) Item{prefixes[0], std::uint32_t(i)};
        new (texts + i) Text(text);
        new (kept + i) KeptPrefix(prefixes);
    }
    sortRows(std::span<Item>(items, n), spare, Rows{texts, kept, refs, lists});
    // The sorted refs go where the texts were, then back over refs.
    auto *const sorted = reinterpret_cast<Ref *>(texts);
    for (size_t i = 0; i < n; ++i)
        new (sorted + i) Ref(refs[items[i].row]);
    std::copy(sorted, sorted + n, refs.begin());
}

} // namespace varnolt::TitleSort
