#include "core/platform/ScratchMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace varnolt;

namespace {

// Room of any size is there to its last byte and keeps what is written; large room is mapped
// on its own (and so given back whole when it goes), small room comes from the heap.
TEST(ScratchMemory, HoldsEveryByteAskedFor)
{
    struct Case
    {
        std::size_t bytes;
        bool mapped;
    };
    const Case cases[] = {
        {0, false},
        {24, false},
        {ScratchMemory::MappedFrom - 8, false},
        {ScratchMemory::MappedFrom, true},
        {3 * 1024 * 1024 + 40, true}, // past one huge page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        ScratchMemory room(c.bytes);
        ASSERT_NE(room.data(), nullptr);
        EXPECT_EQ(room.isMapped(), c.mapped);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room.data()) % alignof(std::max_align_t), 0u);
        auto *const bytes = static_cast<unsigned char *>(room.data());
        for (std::size_t i = 0; i < c.bytes; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < c.bytes; ++i)
            wrong += bytes[i] != static_cast<unsigned char>(i * 7);
        EXPECT_EQ(wrong, 0u);
    }
}

} // namespace
