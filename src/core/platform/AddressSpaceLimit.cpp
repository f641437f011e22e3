#include "core/platform/AddressSpaceLimit.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace varnolt::AddressSpaceLimit {

namespace {

constexpr quint64 MiB = 1024 * 1024;
constexpr int PoolThreads = 2;
constexpr size_t StackBytes = 2 * MiB;
// From here to its main window drawn with a small week the program maps about 17 MiB more: the
// platform plugin, the display's and the session bus's threads, fonts, the window's pixels.
// With less room than this (and some to spare) it would stop half started.
constexpr size_t RoomToStart = 24 * MiB;

// The threads of this process as the kernel lists them; -1 when it cannot tell.
qsizetype threadCount()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists())
        return -1;
    return tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

void limitStacks()
{
    pthread_attr_t attr;
    if (::pthread_getattr_default_np(&attr) != 0)
        return;
    size_t stack = 0;
    if (::pthread_attr_getstacksize(&attr, &stack) == 0 && stack > StackBytes
        && ::pthread_attr_setstacksize(&attr, StackBytes) == 0) {
        ::pthread_setattr_default_np(&attr);
    }
    ::pthread_attr_destroy(&attr);
}

// Makes every thread of Qt's global pool now; false when the system refused one.
bool fillPool()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = std::min(pool->maxThreadCount(), PoolThreads);
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    // Each task keeps its thread until all are handed out, so each one gets a thread of its
    // own. A refused thread is only a warning to the pool, which keeps its task for ever, so
    // count what the kernel made instead.
    const auto go = std::make_shared<QSemaphore>();
    const qsizetype before = threadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([go] { go->acquire(); });
    const qsizetype after = threadCount();
    go->release(threads);
    return before < 0 || after < 0 || after - before == threads;
}

// Whether bytes more of address space can be had now.
bool hasRoom(size_t bytes)
{
    void *room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
    return true;
}

} // namespace

quint64 current()
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur;
}

bool fit(quint64 limit)
{
    if (limit == 0)
        return true;
    ::mallopt(M_ARENA_MAX, 1);
    limitStacks();
    return fillPool() && hasRoom(RoomToStart);
}

QString notEnoughMemory(quint64 limit)
{
    return QStringLiteral("Varnolt cannot start: there is not enough memory (its address space "
                          "is limited to %1 MiB).")
        .arg(limit / MiB);
}

} // namespace varnolt::AddressSpaceLimit
