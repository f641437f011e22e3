#include "BenchSupport.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/releases/ShippingList.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnolt;

// Reading a week's list file (Arg: items) from disk into the eight publisher lists: decoding,
// name casing, prices, and the lists' reset. Warm repeats in one process; bench/startup.py
// times the first load in a fresh one.
static void BM_ReadShippingList(benchmark::State &state)
{
    const int items = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shipping.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bench::generateWeek(items));
    file.close();

    MainWindowState main;
    for (auto _ : state) {
        ShippingList list;
        const bool ok = ShippingList::read(path, PriceRule::LeadingDollar, &list);
        main.showList(std::move(list), SortHeadingStep::Late);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(items);
}
BENCHMARK(BM_ReadShippingList)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
