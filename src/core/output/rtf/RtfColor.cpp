/*
 * Keeps a list of colours for writing and reading RTF colour tables; index 0 is a placeholder when
 * writing, while parse() fills it with the document's first entry.
 */
#include "core/output/rtf/RtfColor.h"

#include "core/output/rtf/RtfModule.h"
#include "core/output/rtf/RtfStream.h"

#include <algorithm>

namespace varnolt {

int RtfColor::getid(const RgbColor &c) const
{
    const qsizetype i = m_c.indexOf(c, 1);
    return i < 0 ? 0 : int(i);
}

void RtfColor::addcolor(const RgbColor &c)
{
    // A cleared table gets its placeholder back so the first added colour still has number 1.
    if (m_c.isEmpty())
        m_c.append(RgbColor{});
    m_c.append(c);
}

QByteArray RtfColor::getstring() const
{
    QByteArray s = "{\\colortbl;";
    // Index 0 is the empty entry already written as the ";" after \colortbl; one red colour gives
    // {\colortbl;\red255\green0\blue0;}.
    for (qsizetype i = 1; i < m_c.size(); ++i) {
        const RgbColor &c = m_c[i];
        s += "\\red" + QByteArray::number(c.red) + "\\green" + QByteArray::number(c.green)
             + "\\blue" + QByteArray::number(c.blue) + ';';
    }
    s += '}';
    return s;
}

bool RtfColor::parse(RtfStream &stream)
{
    m_c.clear();
    RgbColor current;
    QByteArray word;
    while (!stream.atEnd()) {
        const char c = stream.read();
        if (c == '{') {
            RtfModule::rtfIgnoreGroup(stream);
        } else if (c == '}') {
            // Reading ";\red255\green0\blue0;}" yields black at 0, red at 1, then red again at 2
            // for the brace.
            m_c.append(current);
            return true;
        } else if (c == ';') {
            m_c.append(current);
        } else if (c == '\\') {
            qint32 parameter = 0;
            RtfModule::rtfParseCommand(stream, word, parameter);
            // A parameter of 300 is kept as 255 and -5 as 0.
            const auto component = quint8(std::clamp(parameter, 0, 255));
            if (word.compare("red", Qt::CaseInsensitive) == 0)
                current.red = component;
            else if (word.compare("green", Qt::CaseInsensitive) == 0)
                current.green = component;
            else if (word.compare("blue", Qt::CaseInsensitive) == 0)
                current.blue = component;
        }
    }
    return true;
}

RgbColor RtfColor::getcolor(int number) const
{
    if (number >= 1 && number < m_c.size())
        return m_c[number];
    return {};
}

} // namespace varnolt
