#include "BenchSupport.h"

#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

const QDate Latest(2007, 3, 7);
constexpr int Titles = 2000;

// "Varnolt Calendar.ics" in a folder of its own, holding `events` entries of which the
// latest date's Titles are the last export.
struct CalendarFile
{
    explicit CalendarFile(int events)
        : store(dir.filePath(CalendarStore::FileName))
    {
        const QByteArray bytes = bench::generateCalendar(events, Latest, Titles);
        QFile file(store.path());
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    QTemporaryDir dir;
    CalendarStore store;
    bool ok = false;
};

} // namespace

// Exporting the latest week again (Arg: entries already in the file): read and check the
// file, remove the date's old entries, add Titles new ones, check the new text and replace
// the file. Each run leaves the file as large as it found it.
static void BM_ReplaceCalendarEntries(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events);
    if (!calendar.ok) {
        state.SkipWithError("the calendar file was not written");
        return;
    }
    const CalendarEntries entries = CalendarExport::entries(Latest, bench::generateTitles(Titles, 99));
    for (auto _ : state) {
        const CalendarStoreResult result = calendar.store.replaceEntries(Latest, entries);
        if (!result.ok() || result.removed != Titles || result.added != Titles) {
            state.SkipWithError("the export did not replace the date's entries");
            break;
        }
    }
    state.SetComplexityN(events);
    state.counters["bytes"] = double(QFile(calendar.store.path()).size());
}
BENCHMARK(BM_ReplaceCalendarEntries)
    ->Arg(12500)->Arg(50000)->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Only reading and checking the file, as the usable check before an export does.
static void BM_ReadCalendar(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events);
    if (!calendar.ok) {
        state.SkipWithError("the calendar file was not written");
        return;
    }
    for (auto _ : state) {
        QString why;
        if (!calendar.store.isUsable(&why)) {
            state.SkipWithError("the calendar file could not be read");
            break;
        }
    }
    state.SetComplexityN(events);
}
BENCHMARK(BM_ReadCalendar)
    ->Arg(12500)->Arg(50000)->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
