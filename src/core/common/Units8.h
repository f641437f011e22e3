#pragma once

#include <cstdint>
#include <cstring>

namespace varnolt {

// Eight UTF-16 code units side by side, for the passes that read every character of a week:
// GCC's and Clang's vector extensions, which become SSE2 on x86-64 and NEON on ARM. A
// comparison gives all ones in each lane where it holds.
using Units8 = std::uint16_t __attribute__((vector_size(16)));

inline Units8 splat(std::uint16_t unit)
{
    return Units8{unit, unit, unit, unit, unit, unit, unit, unit};
}

inline Units8 loadUnits8(const void *from)
{
    Units8 units;
    std::memcpy(&units, from, sizeof units);
    return units;
}

// Bit k set when lane k is not zero; the lanes are 0 or all ones.
inline unsigned laneBits(Units8 lanes)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    const auto four = [](std::uint64_t h) {
        return unsigned(((h >> 15) & 1) | ((h >> 30) & 2) | ((h >> 45) & 4) | ((h >> 60) & 8));
    };
    return four(halves[0]) | (four(halves[1]) << 4);
}

} // namespace varnolt
