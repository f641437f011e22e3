#include "BenchSupport.h"

#include "core/archives/TitleSearch.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/platform/TextFile.h"
#include "core/releases/ShippingList.h"

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

// The eight lists of a generated week of `items` items, as the loaders leave them.
void fillWeek(MainWindowState &main, int items)
{
    const QString text = TextFile::decode(bench::generateWeek(items));
    ShippingList list = ShippingList::parse(TextFile::lineViews(text), PriceRule::LeadingDollar);
    for (int n = 1; n <= PublisherTable::Count; ++n)
        main.listBox(n).setRows(std::move(list.rows[n - 1]));
}

} // namespace

// The find window's search over the whole week (Arg: items): a common word (hundreds to
// thousands of matches, put into the shown order) and one that matches nothing.
static void BM_FindTitles(benchmark::State &state, const char *query)
{
    const int items = int(state.range(0));
    MainWindowState main;
    fillWeek(main, items);
    const QString text = QString::fromLatin1(query);
    for (auto _ : state) {
        const QList<FindResult> results = TitleSearch::find(main, text);
        benchmark::DoNotOptimize(results.size());
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(items);
}
BENCHMARK_CAPTURE(BM_FindTitles, CommonWord, "batman")
    ->Arg(5000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindTitles, NoMatch, "zzyzx")
    ->Arg(5000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
