#pragma once

#include <cstddef>

namespace varnolt {

// Room for one piece of passing work (a sort's working arrays), given back when it goes.
//
// Large room is mapped on its own and asked for on huge pages where the system gives them
// (transparent huge pages on request): touching fresh memory costs one page fault per 4 KiB
// page, which on some machines costs more than the work done there, and one fault per huge
// page instead. The room is unmapped when the object goes, so nothing is kept between two
// pieces of work. Small room, or room the system will not map, comes from the heap.
class ScratchMemory
{
public:
    // From this size on the room is mapped on its own.
    static constexpr std::size_t MappedFrom = std::size_t(512) * 1024;

    explicit ScratchMemory(std::size_t bytes);
    ~ScratchMemory();
    ScratchMemory(const ScratchMemory &) = delete;
    ScratchMemory &operator=(const ScratchMemory &) = delete;

    // bytes bytes, aligned for any fundamental type; not cleared.
    void *data() const { return m_data; }
    // Whether the room was mapped on its own (for tests).
    bool isMapped() const { return m_mapped != 0; }

private:
    void *m_data = nullptr;
    std::size_t m_mapped = 0; // the length of the mapping, 0 for heap room
};

} // namespace varnolt
