// The first full load of this week in a fresh process, as start-up runs it (nothing warmed:
// first allocations, first page faults, cold caches of the process), then a second full load
// in the same process for comparison:
//   bench_first_load <folder>
// over a home written by bench_startup_data. Prints one line of JSON with both times in ns and
// the page faults each load took (touching fresh memory costs more than the work here).

#include "core/app/Globals.h"
#include "core/app/Session.h"

#include <QCoreApplication>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace varnolt;

namespace {

// Heap in use: the arena's allocated blocks plus the blocks mapped on their own.
size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

long minorFaults()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

qint64 timedFullLoad(Session &session, long *faults)
{
    const long faultsBefore = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = Globals::LoadCurrentData(session);
    const auto end = std::chrono::steady_clock::now();
    *faults = minorFaults() - faultsBefore;
    return loaded ? std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    Session session(AppPaths(folder + QStringLiteral("/config"), folder + QStringLiteral("/data")));
    // What start-up reads before it loads the week.
    Globals::PrefsRead(session);
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    Globals::LoadRememData(session);
    Globals::GetTaxAndDiscount(session);

    const size_t heapBefore = heapInUse();
    long firstFaults = 0;
    long secondFaults = 0;
    const qint64 first = timedFullLoad(session, &firstFaults);
    const size_t heapAfter = heapInUse();
    const qint64 second = timedFullLoad(session, &secondFaults);
    std::printf("{\"first_load_ns\": %lld, \"second_load_ns\": %lld, \"first_load_faults\": %ld, "
                "\"second_load_faults\": %ld, \"ticked\": %lld, \"core_heap_bytes\": %lld}\n",
                (long long)first, (long long)second, firstFaults, secondFaults,
                (long long)session.printWindow.ThisWeek.size(),
                (long long)heapAfter - (long long)heapBefore);
    return first < 0 ? 1 : 0;
}
