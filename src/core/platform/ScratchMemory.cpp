#include "core/platform/ScratchMemory.h"

#include <QtGlobal>

#include <cstdint>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace varnolt {

namespace {

#ifdef Q_OS_LINUX
constexpr std::size_t HugePage = std::size_t(2) * 1024 * 1024;

// A mapping of at least bytes, whole huge pages aligned on one, or nullptr. *length is the
// length mapped.
void *mapHuge(std::size_t bytes, std::size_t *length)
{
    const std::size_t size = (bytes + HugePage - 1) / HugePage * HugePage;
    // Mapped a huge page longer, then cut to the aligned part: the kernel backs a range with
    // a huge page only where it covers one whole aligned.
    const std::size_t over = size + HugePage;
    void *const mapped = mmap(nullptr, over, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                              -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + over - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    void *const room = reinterpret_cast<void *>(aligned);
    // Only a request: without huge pages the room is plain pages, as from the heap.
    madvise(room, size, MADV_HUGEPAGE);
    *length = size;
    return room;
}
#endif

} // namespace

ScratchMemory::ScratchMemory(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (bytes >= MappedFrom)
        m_data = mapHuge(bytes, &m_mapped);
#endif
    if (!m_data)
        m_data = ::operator new(bytes == 0 ? 1 : bytes);
}

ScratchMemory::~ScratchMemory()
{
#ifdef Q_OS_LINUX
    if (m_mapped != 0) {
        munmap(m_data, m_mapped);
        return;
    }
#endif
    ::operator delete(m_data);
}

} // namespace varnolt
