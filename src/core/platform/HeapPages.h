#pragma once

#include <cstddef>

namespace varnolt::HeapPages {

// The C heap grown ahead in one large step that the system is asked to back with huge pages
// (start-up calls it once, before the first list is read).
//
// Reading a week puts megabytes of rows on the heap. Fresh heap comes in 4 KiB pages, each
// faulted in on its first touch, and on some machines the faults cost more than the reading
// itself (5 to 10 µs each); a huge page is faulted in 2 MiB at a time. So the heap grows by
// `bytes` at once, that range is asked for on transparent huge pages, and the C library keeps
// that much room at the top of the heap instead of handing it back after a large free, so a
// later load reuses it without faulting again. Where the system has no such heap or no huge
// pages (another C library, a sanitizer's allocator), nothing changes.
struct Advised
{
    void *begin = nullptr; // the huge-page-aligned range asked for on huge pages
    std::size_t size = 0;  // 0 when nothing was
};
Advised growAhead(std::size_t bytes);

// What start-up asks for: the heap a 20,000-item week needs, with room to spare.
inline constexpr std::size_t StartupStep = std::size_t(32) * 1024 * 1024;

} // namespace varnolt::HeapPages
