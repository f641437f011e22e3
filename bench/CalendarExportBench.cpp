#include "BenchSupport.h"

#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

const QDate Latest(2007, 3, 7);

// "Varnolt Calendar.ics" in a folder of its own, holding `events` entries of which the
// latest date's `latest` are the last export; with `others` set, every entry of an earlier
// week is followed by an event of another program whose lines libical would write otherwise
// (a user's own events, in a file another calendar program edits too).
struct CalendarFile
{
    CalendarFile(int events, int latest, bool others = false)
        : store(dir.filePath(CalendarStore::FileName))
    {
        QByteArray bytes = bench::generateCalendar(events, Latest, latest);
        if (others) {
            // The earlier weeks' entries come first.
            QByteArray mixed;
            const int earlier = events - latest;
            qsizetype from = 0;
            for (int n = 1; n <= earlier; ++n) {
                const qsizetype end = bytes.indexOf("END:VEVENT\r\n", from) + 12;
                mixed += QByteArrayView(bytes).sliced(from, end - from);
                mixed += "BEGIN:VEVENT\r\nUID:other-" + QByteArray::number(n)
                         + "@example.org\r\nDTSTART;TZID=\"Europe/Berlin\":20070301T190000\r\n"
                           "RRULE:FREQ=WEEKLY;WKST=MO;BYDAY=TH\r\nSUMMARY:Comic club \r\n"
                           "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Go\r\n"
                           "TRIGGER:-P0DT0H30M0S\r\nEND:VALARM\r\nEND:VEVENT\r\n";
                from = end;
            }
            bytes = mixed + bytes.sliced(from);
        }
        QFile file(store.path());
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    QTemporaryDir dir;
    CalendarStore store;
    bool ok = false;
};

void exportAgain(benchmark::State &state, CalendarFile &calendar, int titles, int events)
{
    if (!calendar.ok) {
        state.SkipWithError("the calendar file was not written");
        return;
    }
    const CalendarEntries entries = CalendarExport::entries(Latest, bench::generateTitles(titles, 99));
    for (auto _ : state) {
        const CalendarStoreResult result = calendar.store.replaceEntries(Latest, entries);
        if (!result.ok() || result.removed != titles || result.added != titles) {
            state.SkipWithError("the export did not replace the date's entries");
            break;
        }
    }
    state.SetComplexityN(events);
    state.counters["bytes"] = double(QFile(calendar.store.path()).size());
}

} // namespace

// Exporting the latest week's 2,000 titles again (Arg: entries already in the file, years of
// weekly exports): read the file, remove the date's old entries, add 2,000 new ones, check
// them and replace the file. Each run leaves the file as large as it found it.
static void BM_ReplaceCalendarEntries(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events, 2000);
    exportAgain(state, calendar, 2000, events);
}
BENCHMARK(BM_ReplaceCalendarEntries)
    ->Arg(5000)->Arg(20000)->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The same with as many other programs' events as entries of earlier weeks: libical reads
// each of them.
static void BM_ReplaceEntriesAmongOthers(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events, 2000, true);
    exportAgain(state, calendar, 2000, events);
}
BENCHMARK(BM_ReplaceEntriesAmongOthers)
    ->Arg(5000)->Arg(20000)->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A whole week ticked (Arg: its items) exported again into a file holding it and 20,000
// entries of earlier weeks: the file's entries are recognised and the new ones written, all
// without libical.
static void BM_ExportWholeWeek(benchmark::State &state)
{
    const int titles = int(state.range(0));
    CalendarFile calendar(20000 + titles, titles);
    exportAgain(state, calendar, titles, titles);
}
BENCHMARK(BM_ExportWholeWeek)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Only reading and checking the file, as the usable check does.
static void BM_ReadCalendar(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events, 2000);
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
    ->Arg(5000)->Arg(20000)->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
