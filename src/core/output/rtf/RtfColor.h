#pragma once

#include "core/output/rtf/RgbColor.h"

#include <QByteArray>
#include <QList>

namespace varnolt {

// The colour table of an RTF document being written: colours numbered 1, 2, ... in the
// order of their first use. The group starts with an empty entry, so an RTF reader counts
// colour 1 as its second entry and the reader's default colour 0 is never used.
class RtfColor
{
public:
    int count() const { return int(m_colors.size()); }
    RgbColor color(int id) const { return m_colors.at(id - 1); }

    // The number of the first entry equal to c; 0 when there is none.
    int getid(const RgbColor &c) const;
    void addcolor(const RgbColor &c);
    // The colour table group: {\colortbl;\red0\green0\blue0;...}
    QByteArray getstring() const;

private:
    QList<RgbColor> m_colors;
};

} // namespace varnolt
