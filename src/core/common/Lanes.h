#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnolt {

// Characters side by side, for the passes that read every character of a week: GCC's and
// Clang's vector extensions, which become SSE2 on x86-64 and NEON on ARM. A comparison gives
// all ones in each lane where it holds. (Write a scalar operand through splat(): clang 14
// fails on a vector minus a bare char16_t.)
using Units8 = std::uint16_t __attribute__((vector_size(16)));  // eight UTF-16 code units
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));  // sixteen bytes
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

inline Units8 splat(std::uint16_t unit)
{
    return Units8{} + unit;
}

inline Bytes16 splatBytes(std::uint8_t byte)
{
    return Bytes16{} + byte;
}

template <typename Vector>
Vector loadLanes(const void *from)
{
    Vector lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

inline Units8 loadUnits8(const void *from)
{
    return loadLanes<Units8>(from);
}

// Bit k set when lane k is not zero; the lanes are 0 or all ones.
inline unsigned laneBits(Units8 lanes)
{
#if defined(__SSE2__)
    const __m128i units = reinterpret_cast<__m128i>(lanes);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(units, _mm_setzero_si128())));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    const auto four = [](std::uint64_t h) {
        return unsigned(((h >> 15) & 1) | ((h >> 30) & 2) | ((h >> 45) & 4) | ((h >> 60) & 8));
    };
    return four(halves[0]) | (four(halves[1]) << 4);
#endif
}

// Bit k set when the top bit of byte k is (all of a comparison's lanes that hold).
inline unsigned laneBits(Bytes16 lanes)
{
#if defined(__SSE2__)
    return unsigned(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    // The top bit of each byte gathered into the top byte by one multiplication.
    const auto eight = [](std::uint64_t h) {
        return unsigned(((h & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56);
    };
    return eight(halves[0]) | (eight(halves[1]) << 8);
#endif
}

// Sixteen bytes widened into sixteen code units at out.
inline void storeWidened(Bytes16 bytes, void *out)
{
    const Units8 low = __builtin_convertvector(
        __builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7), Units8);
    const Units8 high = __builtin_convertvector(
        __builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15), Units8);
    std::memcpy(out, &low, sizeof low);
    std::memcpy(static_cast<char *>(out) + sizeof low, &high, sizeof high);
}

} // namespace varnolt
