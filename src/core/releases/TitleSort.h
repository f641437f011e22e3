#pragma once

#include "core/releases/ReleaseRows.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnolt {

// Rows of publisher lists in ascending title order: the case-folded title (ReleaseRows::foldKey
// read through foldAscii), then the exact title, then list and row. The order is strict, so
// every sort of the same rows gives the same result. It serves the recount's walk over all
// lists and each list box's title column.
namespace TitleSort {

struct Ref
{
    std::uint8_t list; // index into the lists given
    int row;
};

// Puts refs, rows of lists, into that order.
void sort(std::span<const ReleaseRows *const> lists, std::vector<Ref> &refs);

} // namespace TitleSort
} // namespace varnolt
