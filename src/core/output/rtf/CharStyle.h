#pragma once

#include "core/output/rtf/RgbColor.h"

#include <QString>

namespace varnolt {

// The style of one character of an RtfEditField. The defaults are the output field's own
// style: "System", 10 points, plain, black on white, default alignment.
struct CharStyle
{
    QString font = QStringLiteral("System");
    int size = 10; // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false;
    bool shadow = false;
    bool extend = false;
    bool condense = false;
    RgbColor color;                      // text colour
    RgbColor background{255, 255, 255};
    int alignment = 0; // of the character's paragraph: 0 default, 1 left, 2 centred, 3 right

    friend bool operator==(const CharStyle &, const CharStyle &) = default;
};

} // namespace varnolt
