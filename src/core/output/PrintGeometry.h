#pragma once

namespace varnolt {

// Where the pull list stands on a printed page, in printer dots: one inch free on the left
// and on the right of the printable width, half an inch at the top and at the bottom of the
// printable height. The same block is used on every page.
struct PrintGeometry
{
    int left = 0;
    int blockWidth = 0;
    int top = 0;
    int bottom = 0;
    int blockHeight = 0;

    // From the printer's resolution (dots per inch) and its printable width and height in
    // dots. Half inches are truncated toward zero. A page too small for the margins gives a
    // block width or height of 0 or less, in which nothing can be drawn.
    static PrintGeometry compute(int horizontalResolution, int verticalResolution, int width,
                                 int height);

    friend bool operator==(const PrintGeometry &, const PrintGeometry &) = default;
};

} // namespace varnolt
