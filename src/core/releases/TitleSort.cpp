/*
 * Sorts row references spread over several publisher lists by folded title, then exact title, then
 * list and row.
 */
#include "core/releases/TitleSort.h"

#include "core/releases/TitleFold.h"

#include <algorithm>
#include <string_view>

namespace varnolt::TitleSort {

namespace {

std::u16string_view units(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), size_t(text.size())};
}

// A row with its fold key looked up once, so that the comparisons read the keys side by side.
struct Keyed
{
    QStringView foldKey;
    Ref ref;
};

} // namespace

void sort(std::span<const ReleaseRows *const> lists, std::vector<Ref> &refs)
{
    // Each fold key is fetched once here, not in every comparison. ref.list must index into lists.
    std::vector<Keyed> keyed;
    keyed.reserve(refs.size());
    for (const Ref &ref : refs)
        keyed.push_back({lists[ref.list]->foldKey(ref.row), ref});
    // The tie-breaks make the order total. "BATMAN" and "Batman" fold equal, and the raw units
    // then put "BATMAN" first, since 'A' (0x41) comes before 'a' (0x61).
    std::stable_sort(keyed.begin(), keyed.end(), [lists](const Keyed &a, const Keyed &b) {
        if (const int c = compareFolded(a.foldKey, b.foldKey); c != 0)
            return c < 0;
        const QStringView x = lists[a.ref.list]->title(a.ref.row);
        const QStringView y = lists[b.ref.list]->title(b.ref.row);
        if (const int c = units(x).compare(units(y)); c != 0)
            return c < 0;
        return a.ref.list != b.ref.list ? a.ref.list < b.ref.list : a.ref.row < b.ref.row;
    });
    for (size_t i = 0; i < refs.size(); ++i)
        refs[i] = keyed[i].ref;
}

} // namespace varnolt::TitleSort
