#pragma once

#include "core/output/rtf/RtfEditField.h"

#include <QString>

namespace varnolt::test {

// A styled field's runs as one readable line, "[font size flags alignment colour]text" per
// run, flags from b i u o s + (extended) - (condensed); for comparing styles in a test.
inline QString describeRuns(const RtfEditField &field)
{
    QString s;
    qsizetype at = 0;
    for (const RtfEditField::Run &run : field.runs()) {
        const CharStyle &st = run.style;
        QString flags;
        flags += st.bold ? u"b" : u"";
        flags += st.italic ? u"i" : u"";
        flags += st.underline ? u"u" : u"";
        flags += st.outline ? u"o" : u"";
        flags += st.shadow ? u"s" : u"";
        flags += st.extend ? u"+" : u"";
        flags += st.condense ? u"-" : u"";
        s += QStringLiteral("[%1 %2 %3 a%4 #%5%6%7]")
                 .arg(st.font)
                 .arg(st.size)
                 .arg(flags)
                 .arg(st.alignment)
                 .arg(st.color.red, 2, 16, QChar(u'0'))
                 .arg(st.color.green, 2, 16, QChar(u'0'))
                 .arg(st.color.blue, 2, 16, QChar(u'0'));
        s += field.text().mid(at, run.length);
        at += run.length;
    }
    return s;
}

} // namespace varnolt::test
