#include "core/output/rtf/RtfColor.h"

namespace varnolt {

int RtfColor::getid(const RgbColor &c) const
{
    const qsizetype i = m_colors.indexOf(c);
    return i < 0 ? 0 : int(i) + 1;
}

void RtfColor::addcolor(const RgbColor &c)
{
    m_colors.append(c);
}

QByteArray RtfColor::getstring() const
{
    QByteArray s = "{\\colortbl;";
    for (const RgbColor &c : m_colors) {
        s += "\\red" + QByteArray::number(c.red) + "\\green" + QByteArray::number(c.green)
             + "\\blue" + QByteArray::number(c.blue) + ';';
    }
    s += '}';
    return s;
}

} // namespace varnolt
