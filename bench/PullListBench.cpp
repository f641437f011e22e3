#include "BenchSupport.h"

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"
#include "core/output/SavePullList.h"
#include "core/output/rtf/RtfWriter.h"
#include "core/platform/Prompter.h"
#include "core/releases/ShippingList.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

// A session holding a week of `items` items (20,000 unless told) with every tenth row (or
// every row) ticked.
struct Week
{
    explicit Week(int tickEvery, int items = 20000)
        : session(AppPaths(dir.path(), dir.path()))
    {
        const QString path = dir.filePath(QStringLiteral("shipping.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bench::generateWeek(items));
        file.close();
        ShippingList list;
        ShippingList::read(path, PriceRule::LeadingDollar, &list);
        session.main.showList(std::move(list), SortHeadingStep::Late);
        int k = 0;
        for (int n = 1; n <= 8; ++n) {
            QList<bool> ticks;
            for (int i = 0; i < session.main.listBox(n).rowCount(); ++i)
                ticks << (k++ % tickEvery == 0);
            session.main.listBox(n).setTicks(ticks);
        }
        session.printWindow.FormattedDate = QStringLiteral("07-13-2005");
        // The settings of a new user: divided by publisher, with prices and the summary.
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Bench"));
        session.selection.recount(1.0, 1.08);
    }

    QTemporaryDir dir;
    Session session;
};

} // namespace

// The shared preparation of Save and Print: builder, heading and summary.
static void BM_PreparePullList(benchmark::State &state)
{
    Week week(int(state.range(0)));
    week.session.prefs.DivideByPubCheckValue =
        state.range(1) ? QStringLiteral("true") : QStringLiteral("false");
    week.session.prefs.IncludePriceCheckValue = QStringLiteral("true");
    week.session.prefs.IncludeSummaryCheckValue = QStringLiteral("true");
    for (auto _ : state) {
        const PullListPreparation prep = preparePullList(week.session.pullListSource(), PullListCommand::Save);
        benchmark::DoNotOptimize(prep.nothingSelected);
    }
}
// Args: tick every n-th row; divided (1) or plain (0).
BENCHMARK(BM_PreparePullList)->Args({10, 1})->Args({10, 0})->Args({1, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

namespace {

// The save dialog answered at once with a file in the bench's folder.
struct SaveTo : Prompter
{
    QString path;
    QString getSaveFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
};

} // namespace

// The Save command with the default settings, as the user runs it: preparation (builder,
// heading, summary), the RTF document and the file written and renamed into place.
static void saveEachTime(benchmark::State &state, Week &week)
{
    SaveTo prompter;
    prompter.path = week.dir.filePath(QStringLiteral("Pull List.rtf"));
    for (auto _ : state) {
        const SaveOutcome outcome =
            savePullList(week.session.pullListSource(), prompter, week.session.feedback());
        if (outcome != SaveOutcome::Saved)
            state.SkipWithError("the pull list was not saved");
    }
    state.counters["bytes"] = double(QFile(prompter.path).size());
}

static void BM_SavePullListRtfFile(benchmark::State &state)
{
    Week week(int(state.range(0)));
    saveEachTime(state, week);
}
// Arg: tick every n-th row of the 20,000.
BENCHMARK(BM_SavePullListRtfFile)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

// The same Save with every row of a week ticked (Arg: items): 20,000 ticked titles is the
// large case a person waits on; the cost per title should not grow with the count.
static void BM_SavePullListAllTicked(benchmark::State &state)
{
    Week week(1, int(state.range(0)));
    saveEachTime(state, week);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SavePullListAllTicked)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Only the RTF document of the prepared pull list, made in memory: no file is written.
static void BM_RtfDocumentInMemory(benchmark::State &state)
{
    Week week(int(state.range(0)));
    preparePullList(week.session.pullListSource(), PullListCommand::Save);
    for (auto _ : state) {
        RtfWriter writer;
        writer.setExportFolderItem(QStringLiteral("/unused"));
        // The writer without its file write at the end.
        struct NoWrite : RtfTarget
        {
            RtfWriter &w;
            explicit NoWrite(RtfWriter &w) : w(w) {}
            bool preProcess() override { return w.preProcess(); }
            void setState(const RtfState &s) override { w.setState(s); }
            void write(QStringView t) override { w.write(t); }
            void writeStretch(QStringView t) override { w.writeStretch(t); } // as the save does
            bool postProcess() override { return true; }
        } target(writer);
        week.session.printWindow.OutputField.exportTo(target);
        benchmark::DoNotOptimize(writer.document().size());
    }
}
BENCHMARK(BM_RtfDocumentInMemory)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
