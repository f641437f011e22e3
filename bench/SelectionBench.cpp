#include "BenchSupport.h"

#include "core/app/Globals.h"
#include "core/app/GlobalsWeekOperations.h"
#include "core/app/Session.h"
#include "core/favorites/KeywordFile.h"
#include "core/mainwindow/WeekSwitch.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace varnolt;

namespace {

// The machine is shared: the fastest of the repetitions is the figure least disturbed.
double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// A session over a temporary data folder holding a week of `items` items, with 500 favorites
// and 100 exclusion keywords and auto-selection on.
struct BigWeek
{
    QTemporaryDir dir;
    Session session{AppPaths(dir.path() + QStringLiteral("/config"),
                             dir.path() + QStringLiteral("/data"))};

    explicit BigWeek(int items)
    {
        session.paths.createFolders();
        QFile file(session.paths.shippingFile());
        file.open(QIODevice::WriteOnly);
        file.write(bench::generateWeek(items));
        file.close();
        session.prefs.SelectFavsCheckValue = QStringLiteral("true");
        session.prefs.RememSelectionsCheckValue = QStringLiteral("true");
        session.FavoritesList.setKeywords(bench::generateKeywords(bench::Favorites, 1));
        session.ExclusionsList.setKeywords(bench::generateKeywords(bench::Exclusions, 2));
        session.prefs.TaxRateFieldValue = QStringLiteral("8.25");
        session.prefs.DiscountFieldValue = QStringLiteral("10");
        Globals::GetTaxAndDiscount(session);
    }

    int ticked() const
    {
        int n = 0;
        for (int list = 1; list <= 8; ++list)
            for (const ReleaseRow &row : session.main.listBox(list).rows())
                n += row.ticked;
        return n;
    }
};

} // namespace

// Full load of this week (Arg: items): read the file, derive the dates, re-tick 100
// remembered titles (and look for 100 more of next week's), favorites and exclusion passes,
// recount, flags, snapshot. Warm repeats.
static void BM_LoadCurrentData(benchmark::State &state)
{
    BigWeek week(int(state.range(0)));
    Globals::LoadCurrentData(week.session);
    // A realistic remembered list: last session's picks from this week.
    QStringList remembered;
    for (int i = 0; i < 100; ++i) {
        const ReleaseListModel &list = week.session.main.listBox(1 + i % 8);
        remembered << list.row(i * 7 % list.rowCount()).title;
    }
    week.session.printWindow.RememList = remembered;
    // Last session's picks from next week: no load of this week shows them, so every full load
    // looks for them again.
    for (int i = 0; i < 100; ++i)
        week.session.printWindow.RememUnshown << QStringLiteral("Next Week's Title #%1").arg(i);

    for (auto _ : state)
        Globals::LoadCurrentData(week.session);
    state.counters["ticked"] = week.ticked();
    state.counters["stored"] = double(week.session.printWindow.ThisWeek.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadCurrentData)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// One user tick on a loaded week (Arg: items), in the core: the week switch's tick handling
// recounts and stores this week's ticks. No window.
static void BM_UserTickRecountSnapshot(benchmark::State &state)
{
    BigWeek week(int(state.range(0)));
    Globals::LoadCurrentData(week.session);
    ReleaseListModel &list = week.session.main.listBox(4);
    const QModelIndex cell = list.index(10, 0);
    bool on = !list.isTicked(10);
    GlobalsWeekOperations operations(week.session);
    WeekSwitch weekSwitch(week.session.main, week.session.printWindow, week.session.feedback(),
                          operations);
    for (auto _ : state) {
        list.setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        weekSwitch.userTicked();
        on = !on;
    }
    state.counters["ticked"] = week.ticked();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UserTickRecountSnapshot)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// Putting the rows of a loaded week (Arg: items) in title order, as the first recount after a
// load does: the order is kept until rows change.
static void BM_TitleOrderOfAWeek(benchmark::State &state)
{
    BigWeek week(int(state.range(0)));
    Globals::LoadCurrentData(week.session);
    ReleaseListModel &list = week.session.main.listBox(1);
    TitleOrder &order = week.session.selection.titleOrder();
    for (auto _ : state) {
        Q_EMIT list.layoutChanged(); // the rows might have moved: the order is made again
        benchmark::DoNotOptimize(order.rows().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TitleOrderOfAWeek)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The favorites pass with the longest favorites list a keyword file may hold (10,000
// keywords) over a loaded week (Arg: items): the list is read at every load, so its cost must
// stay linear in the titles' length whatever the number of keywords.
static void BM_FavoritesPassLongestList(benchmark::State &state)
{
    BigWeek week(int(state.range(0)));
    Globals::LoadCurrentData(week.session);
    // Keywords that match almost nothing, so every title is tested against all of them.
    QStringList keywords;
    for (int i = 0; i < KeywordFile::MaxKeywords - 1; ++i)
        keywords << QStringLiteral("series %1 vol").arg(i);
    keywords << QStringLiteral("hellboy");
    if (!week.session.FavoritesList.setKeywords(keywords)) {
        state.SkipWithError("the keyword list was refused");
        return;
    }
    for (auto _ : state)
        Globals::SelectFavorites(week.session);
    state.counters["ticked"] = week.ticked();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FavoritesPassLongestList)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The quit's writes with a loaded week (Arg: items): the preferences and the remembered
// selections of both weeks, as DoQuit writes them when the program ends.
static void BM_Quit(benchmark::State &state)
{
    BigWeek week(int(state.range(0)));
    Globals::LoadCurrentData(week.session);
    week.session.prefsRead = true;
    week.session.rememberedRead = true;
    for (auto _ : state) {
        week.session.quitStarted = false; // DoQuit runs once a session
        Globals::DoQuit(week.session);
    }
    state.counters["ticked"] = week.ticked();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Quit)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
