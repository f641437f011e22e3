#include "core/platform/HeapPages.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define VARNOLT_BRK_HEAP 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VARNOLT_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)                          \
    || __has_feature(thread_sanitizer)
#define VARNOLT_OWN_ALLOCATOR 1
#endif
#endif

namespace varnolt::HeapPages {

#if defined(VARNOLT_BRK_HEAP) && !defined(VARNOLT_OWN_ALLOCATOR)

Advised growAhead(std::size_t bytes)
{
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) * 1024 * 1024;
    constexpr std::size_t MaxMmapThreshold = std::size_t(32) * 1024 * 1024; // the library's limit
    // The room the library leaves at the top when the heap grows, and keeps there on a free.
    if (mallopt(M_TOP_PAD, int(std::min<std::size_t>(bytes, INT_MAX))) == 0)
        return {};
    // Large blocks (a week's lists, tables of every title) from this heap too, not mapped
    // fresh at every load: the library raises its threshold so by itself after the first
    // large free, but not once the pad is set.
    mallopt(M_MMAP_THRESHOLD, int(std::min<std::size_t>(bytes, MaxMmapThreshold)));
    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const std::uintptr_t before = heapEnd();
    if (before == std::uintptr_t(-1))
        return {};
    // Blocks the top of the heap cannot hold make it grow, by the pad as well; they are small
    // enough that the library never maps them on their own.
    constexpr std::size_t Block = 64 * 1024;
    constexpr int MaxBlocks = 64;
    void *blocks[MaxBlocks];
    int count = 0;
    while (count < MaxBlocks && heapEnd() == before) {
        blocks[count] = std::malloc(Block);
        if (!blocks[count])
            break;
        ++count;
    }
    for (int i = 0; i < count; ++i)
        std::free(blocks[i]);
    // Read after the frees: the library may have trimmed what it grew beyond the pad.
    const std::uintptr_t after = heapEnd();
    const std::uintptr_t first = (before + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = after & ~(HugePage - 1);
    if (after == std::uintptr_t(-1) || last <= first)
        return {};
    // Only a request: without huge pages the heap is plain pages, as before.
    if (madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE) != 0)
        return {};
    return {reinterpret_cast<void *>(first), std::size_t(last - first)};
}

#else

Advised growAhead(std::size_t)
{
    return {};
}

#endif

} // namespace varnolt::HeapPages
