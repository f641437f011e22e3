#include "BenchSupport.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/releases/ShippingList.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnolt;

// Reading a 20,000-item week from disk into the eight publisher lists.
static void BM_ReadShippingList20k(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shipping.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bench::generateWeek(20000));
    file.close();

    MainWindowState main;
    for (auto _ : state) {
        ShippingList list;
        const bool ok = ShippingList::read(path, PriceRule::LeadingDollar, &list);
        main.showList(std::move(list), SortHeadingStep::Late);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadShippingList20k)->Unit(benchmark::kMillisecond);
