#include "BenchSupport.h"

#include "core/archives/TitleSearch.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/ReleaseListModel.h"
#include "core/platform/TextFile.h"
#include "core/releases/ShippingList.h"

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

// The eight lists of a generated 20,000-item week, as the loaders leave them.
void fillWeek(MainWindowState &main)
{
    const QString text = TextFile::decode(bench::generateWeek(20000));
    ShippingList list = ShippingList::parse(TextFile::lineViews(text), PriceRule::LeadingDollar);
    for (int n = 1; n <= PublisherTable::Count; ++n)
        main.listBox(n).setRows(std::move(list.rows[n - 1]));
}

} // namespace

// The find window's search over the whole week: a common word (thousands of matches, put
// into the shown order) and one that matches nothing.
static void BM_FindTitles20k(benchmark::State &state, const char *query)
{
    MainWindowState main;
    fillWeek(main);
    const QString text = QString::fromLatin1(query);
    for (auto _ : state) {
        const QList<FindResult> results = TitleSearch::find(main, text);
        benchmark::DoNotOptimize(results.size());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK_CAPTURE(BM_FindTitles20k, CommonWord, "batman")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindTitles20k, NoMatch, "zzyzx")->Unit(benchmark::kMillisecond);
