#pragma once

#include "core/output/rtf/RgbColor.h"

#include <QString>

namespace varnolt {

// One style of text as it travels from an exported field to an RtfTarget. A new state has
// font "System", 12 points, black text, left alignment and every flag off.
struct RtfState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font = QStringLiteral("System");
    double textsize = 12.0;
    bool outline = false;
    bool shadow = false;
    RgbColor foregroundcolor;
    RgbColor backgroundcolor; // never written; black in a new state
    double expanded = 0.0;    // extra spacing in points: 3 extended, -3 condensed, 0 normal
    int alignment = 1;        // 0 default (written as left), 1 left, 2 centred, 3 right, 4 justified

    // Turns off bold, italic, underline, outline and shadow and resets the spacing; font,
    // size, colours and alignment stay.
    void setPlain();
};

} // namespace varnolt
