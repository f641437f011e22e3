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

} // namespace

void sort(std::span<const ReleaseRows *const> lists, std::vector<Ref> &refs)
{
    std::stable_sort(refs.begin(), refs.end(), [lists](const Ref &a, const Ref &b) {
        const ReleaseRows &x = *lists[a.list];
        const ReleaseRows &y = *lists[b.list];
        if (const int c = compareFolded(x.foldKey(a.row), y.foldKey(b.row)); c != 0)
            return c < 0;
        if (const int c = units(x.title(a.row)).compare(units(y.title(b.row))); c != 0)
            return c < 0;
        return a.list != b.list ? a.list < b.list : a.row < b.row;
    });
}

} // namespace varnolt::TitleSort
