#pragma once

#include "core/output/rtf/RgbColor.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace varnolt {

class RtfStream;

// The colour table of an RTF document.
//
// Written: colours numbered 1, 2, ... in the order of their first use. The group starts with
// an empty entry, so an RTF reader counts colour 1 as its second entry and the reader's
// default colour 0 is never used.
// Read: parse() numbers the colours as the document does, from 0 (the entry before the
// first semicolon, black in a standard table).
class RtfColor
{
public:
    // The last colour number (0 for a table without colours).
    int count() const { return int(std::max<qsizetype>(m_c.size() - 1, 0)); }
    RgbColor color(int id) const { return m_c.at(id); }

    // --- writing ---
    // The number of the first colour from 1 on equal to c; 0 when there is none.
    int getid(const RgbColor &c) const;
    void addcolor(const RgbColor &c);
    // The colour table group: {\colortbl;\red0\green0\blue0;...}
    QByteArray getstring() const;

    // --- reading ---
    // Replaces the table by the body of a colour-table group, from just after
    // "{\colortbl" up to and including its closing brace: one colour for each ";" and one
    // more for the brace. A component an entry leaves out repeats the one before; components
    // are kept within 0 to 255. Always true, also when the stream ends first.
    bool parse(RtfStream &stream);
    // The colour of a colour number from 1 to count(); black for 0 and for any other number.
    RgbColor getcolor(int number) const;

private:
    QList<RgbColor> m_c{RgbColor{}}; // index 0 is a placeholder in a written table
};

} // namespace varnolt
