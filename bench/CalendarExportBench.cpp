#include "BenchSupport.h"

#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarPartReader.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CalendarTextReplace.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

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
// each of them. (No 80,000: 78,000 of these events, 18 MB, are more than libical is given in
// an export.)
static void BM_ReplaceEntriesAmongOthers(benchmark::State &state)
{
    const int events = int(state.range(0));
    CalendarFile calendar(events, 2000, true);
    exportAgain(state, calendar, 2000, events);
}
BENCHMARK(BM_ReplaceEntriesAmongOthers)
    ->Arg(5000)->Arg(20000)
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

namespace {

constexpr qsizetype MB = 1024 * 1024;

// The process's peak resident memory so far, in MB (run one benchmark per process to read it
// for that one).
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// Another program's events of `bytes` octets in all, each of at most `partBytes`, their lines
// of `lineBytes` octets ("X-A:xxx").
QByteArray otherPrograms(qsizetype bytes, qsizetype partBytes, qsizetype lineBytes)
{
    QByteArray events;
    events.reserve(bytes);
    const QByteArray line = "X-A:" + QByteArray(lineBytes - 6, 'x') + "\r\n";
    for (int n = 1; events.size() + 64 < bytes; ++n) {
        const qsizetype start = events.size();
        events += "BEGIN:VEVENT\r\nUID:other-" + QByteArray::number(n) + "@example.org\r\n";
        const qsizetype end = std::min(bytes, start + partBytes) - 12;
        while (events.size() + line.size() <= end)
            events += line;
        events += "END:VEVENT\r\n";
    }
    return events;
}

// The shapes of a calendar file at the store's size cap (32 MB).
enum Shape {
    OwnEntries,          // the program's entries only, some 130,000
    OthersShortLines,    // as much of other programs' short lines as libical is given, the rest entries
    OthersLongLines,     // the same in lines just under 256 KB
    OnePartShortLines,   // one event of 32 MB of short lines
    AllLongLines,        // other programs' lines just under 256 KB in events of 512 KB, 32 MB
};

// The program's entries as it writes them, 500 on `Latest` and on each Wednesday before it,
// at most `bytes` octets of them.
QByteArray programsEntries(qsizetype bytes)
{
    const QDateTime stamp(QDate(2004, 5, 5), QTime(12, 0), Qt::UTC);
    QByteArray entries;
    entries.reserve(bytes);
    for (int week = 0;; ++week) {
        const QDate date = Latest.addDays(-7 * week);
        for (const CalendarEntry &entry : CalendarExport::entries(date, bench::generateTitles(500, unsigned(week)))) {
            const QByteArray text = CalendarEntryText::write(entry, stamp);
            if (entries.size() + text.size() > bytes)
                return entries;
            entries += text;
        }
    }
}

QByteArray calendarAtTheCap(Shape shape)
{
    constexpr qsizetype Cap = CalendarStore::MaxBytes - 1024;
    constexpr qsizetype Budget = CalendarTextReplace::MaxLibicalBytes - 1024;
    constexpr qsizetype Part = CalendarTextReplace::MaxPartBytes;
    constexpr qsizetype LongLine = 256 * 1024 - 100;
    const QByteArray header = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    const auto withEntries = [&](const QByteArray &others) {
        const QByteArray file = header + others;
        return file + programsEntries(Cap - file.size() - end.size()) + end;
    };
    switch (shape) {
    case OwnEntries:
        return withEntries({});
    case OthersShortLines:
        return withEntries(otherPrograms(Budget, Part, 7));
    case OthersLongLines:
        return withEntries(otherPrograms(Budget, Part, LongLine));
    case OnePartShortLines:
        return header + otherPrograms(Cap, Cap, 7) + end;
    case AllLongLines:
        return header + otherPrograms(Cap, Part, LongLine) + end;
    }
    return {};
}

} // namespace

// An export of 2,000 titles into "Varnolt Calendar.ics" at the store's size cap, by the
// file's shape (Arg: Shape): the time, and the process's peak memory before the export
// (`before_MB`: the file made and written) and after it (`peak_MB`); run one shape per
// process. The first three are exported, the last two refused.
static void BM_ExportAtTheCap(benchmark::State &state)
{
    QTemporaryDir dir;
    const CalendarStore store(dir.filePath(CalendarStore::FileName));
    const QByteArray bytes = calendarAtTheCap(Shape(state.range(0)));
    QFile file(store.path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        state.SkipWithError("the calendar file was not written");
        return;
    }
    file.close();
    const CalendarEntries entries = CalendarExport::entries(Latest, bench::generateTitles(2000, 99));
    state.counters["before_MB"] = peakMegabytes();
    for (auto _ : state) {
        const CalendarStoreResult result = store.replaceEntries(Latest, entries);
        benchmark::DoNotOptimize(result.added);
        state.counters["exported"] = result.ok() ? 1 : 0;
    }
    state.counters["file_MB"] = double(bytes.size()) / MB;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ExportAtTheCap)
    ->DenseRange(OwnEntries, AllLongLines)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// libical reading the worst part it is given, 512 KB of short lines, the first time in a
// process (the slowest: its memory is new). A quit during an export waits for one part at most.
static void BM_ReadWorstPart(benchmark::State &state)
{
    const QByteArray part = otherPrograms(CalendarTextReplace::MaxPartBytes, CalendarTextReplace::MaxPartBytes, 7);
    for (auto _ : state) {
        bool onDate = false;
        QString why;
        if (!CalendarPartReader::readComponent(part, Latest, &onDate, &why)) {
            state.SkipWithError("the part did not read");
            break;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReadWorstPart)->Iterations(1)->Unit(benchmark::kMillisecond);
