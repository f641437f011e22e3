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

// The kept prefixes of a text, as prefixAt gives them. A text shorter than they reach is read
// from a copy padded with zeros (the units past its end count as past the end), so that every
// prefix is packed eight units at once, two prefixes side by side.
KeptPrefix keptPrefixes(const Text &text)
{
    constexpr qsizetype Reach = qsizetype(KeptPrefixes) * PrefixUnits;
    char16_t padded[Reach] = {};
    const char16_t *from = text.folded;
    if (text.size < Reach) {
        std::memcpy(padded, text.folded, size_t(text.size) * sizeof(char16_t));
        from = padded;
    }
    Bytes16 units[KeptPrefixes];
    Units8 untold{};
    for (int k = 0; k < KeptPrefixes; ++k) {
        const Units8 u = loadUnits8(from + k * PrefixUnits);
        // Bit 8 up set in u or u + 2 for a unit from 254 up.
        untold |= u | (u + splat(2));
        std::memcpy(&units[k], &u, sizeof u);
    }
    untold &= splat(0xFF00);
    std::uint64_t halves[2];
    std::memcpy(halves, &untold, sizeof halves);
    KeptPrefix kept;
    if ((halves[0] | halves[1]) != 0) {
        // A unit from 254 up (rare): the prefixes packed one unit at a time.
        for (int k = 0; k < KeptPrefixes; ++k)
            kept[size_t(k)] = prefixAt(text, qsizetype(k) * PrefixUnits);
        return kept;
    }
    // Every unit is below 254 and so its low byte: sixteen of them are folded at once.
    const Bytes16 lane{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const auto size = std::uint8_t(std::min(text.size, Reach));
    for (int k = 0; k < KeptPrefixes; k += 2) {
        Bytes16 b;
        if constexpr (std::endian::native == std::endian::little)
            b = __builtin_shufflevector(units[k], units[k + 1], 0, 2, 4, 6, 8, 10, 12, 14, 16, 18,
                                        20, 22, 24, 26, 28, 30);
        else
            b = __builtin_shufflevector(units[k], units[k + 1], 1, 3, 5, 7, 9, 11, 13, 15, 17, 19,
                                        21, 23, 25, 27, 29, 31);
        const Bytes16 upper = (b - splatBytes('A')) < splatBytes(26);
        b = (b | (upper & splatBytes(0x20))) + splatBytes(1);
        b &= lane + splatBytes(std::uint8_t(k * PrefixUnits)) < splatBytes(size);
        std::uint64_t packed[2];
        std::memcpy(packed, &b, sizeof packed);
        for (int h = 0; h < 2; ++h) {
            if constexpr (std::endian::native == std::endian::little)
                packed[h] = __builtin_bswap64(packed[h]);
            kept[size_t(k + h)] = packed[h];
        }
    }
    return kept;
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
    const KeptPrefix *kept;
    std::span<const Ref> refs;
    std::span<const ReleaseRows *const> lists;

    QStringView title(const Ref &ref) const
    {
        return lists[ref.list]->title(ref.row);
    }
    // Read again where the kept prefixes do not reach (rare: titles that agree in their first
    // units, or hold a unit from 254 up).
    Text text(std::uint32_t row) const
    {
        const Ref &ref = refs[row];
        const QStringView folded = lists[ref.list]->foldKey(ref.row);
        return {reinterpret_cast<const char16_t *>(folded.data()), folded.size()};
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
        return k < KeptPrefixes ? kept[row][size_t(k)] : prefixAt(text(row), depth);
    }
    // The whole order, for rows whose texts agree before depth.
    bool less(const Item &a, const Item &b, qsizetype depth) const
    {
        if (const int c = compareFolded(view(text(a.row)), view(text(b.row)), depth); c != 0)
            return c < 0;
        return tieLess(a, b);
    }
};

// Below this many items a run's prefixes are sorted by comparisons.
constexpr size_t CompareBelow = 48;

// Sorts the n items at from by prefix, most significant byte first: the byte at shift splits
// them into runs of equal bytes, and each run goes on with the next byte. Bytes that all items
// of a run share cost one reading of the run and no moves. A 0 byte stands past the end of the
// text and a 255 byte for the rest of an inexact prefix: the bytes after either are the same,
// so their runs are done. Each split moves the items between from and other (n items each),
// and the sorted items end in from, or in other when intoOther. The recursion is at most eight
// bytes deep.
void prefixSort(Item *from, Item *other, size_t n, int shift, bool intoOther)
{
    if (n < CompareBelow) {
        std::sort(from, from + n, [](const Item &a, const Item &b) { return a.prefix < b.prefix; });
        if (intoOther)
            std::copy(from, from + n, other);
        return;
    }
    std::array<std::uint32_t, 256> count;
    const std::uint64_t first = from[0].prefix;
    for (;;) {
        count.fill(0);
        std::uint64_t differ = 0;
        for (size_t i = 0; i < n; ++i) {
            const std::uint64_t prefix = from[i].prefix;
            differ |= prefix ^ first;
            ++count[(prefix >> shift) & 0xFF];
        }
        if (count[(first >> shift) & 0xFF] != n)
            break;
        // One byte for all: on at the highest byte where any two differ.
        differ &= (std::uint64_t(1) << shift) - 1;
        if (differ == 0) {
            if (intoOther)
                std::copy(from, from + n, other);
            return;
        }
        shift = (63 - std::countl_zero(differ)) / 8 * 8;
    }
    std::array<std::uint32_t, 256> start;
    std::uint32_t sum = 0;
    for (size_t b = 0; b < 256; ++b) {
        start[b] = sum;
        sum += count[b];
    }
    std::array<std::uint32_t, 256> next = start;
    for (size_t i = 0; i < n; ++i)
        other[next[(from[i].prefix >> shift) & 0xFF]++] = from[i];
    // The items are in other now: runs that are done go back to from unless they end there.
    for (size_t b = 0; b < 256; ++b) {
        if (count[b] == 0)
            continue;
        Item *const run = other + start[b];
        if (count[b] > 1 && shift > 0 && b != 0 && b != 255)
            prefixSort(run, from + start[b], count[b], shift - 8, !intoOther);
        else if (!intoOther)
            std::copy(run, run + count[b], from + start[b]);
    }
}

struct Group
{
    size_t first;
    size_t n;
    qsizetype depth; // the texts agree before it
};

// Sorts rows by their folded titles eight units at a time: each group of rows that agree so
// far is sorted by the next eight units packed into a number (prefixSort), and each run of
// equal numbers becomes a group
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
        prefixSort(begin, spare, group.n, 8 * (PrefixUnits - 1), false);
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
    static_assert(alignof(KeptPrefix) <= alignof(Item) && alignof(Item) <= alignof(std::max_align_t));
    static_assert(sizeof(Ref) <= sizeof(Item));
    const size_t n = refs.size();
    ScratchMemory scratch(n * (2 * sizeof(Item) + sizeof(KeptPrefix)));
    auto *const items = static_cast<Item *>(scratch.data());
    Item *const spare = items + n;
    auto *const kept = reinterpret_cast<KeptPrefix *>(spare + n);
    for (size_t i = 0; i < n; ++i) {
        const Ref &ref = refs[i];
        const QStringView folded = lists[ref.list]->foldKey(ref.row);
        const Text text{reinterpret_cast<const char16_t *>(folded.data()), folded.size()};
        const KeptPrefix prefixes = keptPrefixes(text);
        new (items + i) Item{prefixes[0], std::uint32_t(i)};
        new (kept + i) KeptPrefix(prefixes);
    }
    sortRows(std::span<Item>(items, n), spare, Rows{kept, refs, lists});
    // The sorted refs go into the spare items, then back over refs.
    auto *const sorted = reinterpret_cast<Ref *>(spare);
    for (size_t i = 0; i < n; ++i)
        new (sorted + i) Ref(refs[items[i].row]);
    std::copy(sorted, sorted + n, refs.begin());
}

} // namespace varnolt::TitleSort
