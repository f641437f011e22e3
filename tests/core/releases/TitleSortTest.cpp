#include "core/releases/TitleSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace varnolt;

namespace {

std::u16string text(QStringView s)
{
    return {reinterpret_cast<const char16_t *>(s.data()), size_t(s.size())};
}

struct SortCase
{
    const char *name;
    int rowsPerList;
};

void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleSortTest : public testing::TestWithParam<SortCase>
{
};

// Any number of rows, from none to a large week's, comes out as a plain sort by (folded
// title, title, list, row) puts them: each ref once, in that order.
TEST_P(TitleSortTest, RowsComeOutInTitleOrder)
{
    std::mt19937 rng(11);
    // Shared long prefixes, cases, letters outside ASCII (in and past Latin-1, a title-case
    // digraph, a CJK character), duplicates and empty titles.
    const std::vector<std::u16string> words = {
        u"amazing", u"AMAZING", u"spider-man", u"Spider", u"x", u"", u"\u00E9", u"\u00C9",
        u"batman", u"bat", u"#1", u"#10", u"#2", u"\u00FD", u"\u00DD", u"\u00FE", u"\u00FF",
        u"\u0100", u"\u0101", u"\u01C5", u"\u4E2D", u"SPIDER-MAN-AND-THE-AMAZING-FRIENDS-OF-THE-WEEK"};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::array<ReleaseRows, 3> rows;
    for (ReleaseRows &list : rows) {
        for (int i = 0; i < GetParam().rowsPerList; ++i) {
            std::u16string title;
            for (int w = pick(6); w > 0; --w)
                title += (title.empty() ? u"" : u" ") + words[size_t(pick(int(words.size())))];
            list.append(QStringView(title), u"C", u"1.00");
        }
    }
    const std::array<const ReleaseRows *, 3> lists{&rows[0], &rows[1], &rows[2]};
    std::vector<TitleSort::Ref> refs;
    for (std::uint8_t n = 0; n < 3; ++n) {
        for (int i = 0; i < rows[n].size(); ++i)
            refs.push_back({n, i});
    }
    std::shuffle(refs.begin(), refs.end(), rng);
    const size_t count = refs.size();

    TitleSort::sort(lists, refs);

    ASSERT_EQ(refs.size(), count);
    const auto key = [&](const TitleSort::Ref &r) {
        const QStringView title = rows[r.list].title(r.row);
        return std::make_tuple(text(title.toString().toCaseFolded()), text(title), r.list, r.row);
    };
    for (size_t i = 1; i < refs.size(); ++i)
        ASSERT_LT(key(refs[i - 1]), key(refs[i])) << i;
    // Strictly ascending keys that include list and row: no ref twice, so every ref is there.
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TitleSortTest,
    testing::Values(SortCase{"None", 0}, SortCase{"One", 1}, SortCase{"SmallWeek", 700},
                    SortCase{"LargeWeek", 12000}),
    [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

} // namespace
