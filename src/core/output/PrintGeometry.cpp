/*
 * Computes the print block's margins in printer dots from the resolution and the printable size.
 */
#include "core/output/PrintGeometry.h"

namespace varnolt {

PrintGeometry PrintGeometry::compute(int horizontalResolution, int verticalResolution, int width,
                                     int height)
{
    PrintGeometry g;
    g.left = horizontalResolution;
    g.blockWidth = (width - horizontalResolution) - horizontalResolution;
    // At 301 dpi the top is int(150.5) = 150.
    g.top = int(double(verticalResolution) / 2.0);
    g.bottom = int(double(height) - double(verticalResolution) / 2.0);
    g.blockHeight = g.bottom - g.top;
    return g;
}

} // namespace varnolt
