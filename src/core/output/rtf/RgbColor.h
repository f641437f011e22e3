#pragma once

#include <QtGlobal>

namespace varnolt {

// A colour of styled text: red, green and blue, 8 bits each.
struct RgbColor
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    friend bool operator==(const RgbColor &, const RgbColor &) = default;
};

} // namespace varnolt
