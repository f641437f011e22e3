#include "core/output/rtf/RtfFont.h"

namespace varnolt {

int RtfFont::getid(const QString &name) const
{
    for (const Entry &e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.id;
    }
    return 0;
}

void RtfFont::addfont(const QString &name)
{
    Entry e;
    e.name = name;
    e.id = count() + 1;
    if (name.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("froman");
    else if (name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("fswiss");
    else if (name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("fmodern");
    else
        e.family = QStringLiteral("fnil");
    m_entries.append(e);
}

QByteArray RtfFont::getstring() const
{
    QByteArray s = "{\\fonttbl";
    for (const Entry &e : m_entries) {
        s += "{\\f" + QByteArray::number(e.id);
        if (e.charset >= 1)
            s += "\\fcharset" + QByteArray::number(e.charset);
        if (!e.family.isEmpty())
            s += '\\' + e.family.toLatin1();
        s += ' ' + e.name.toLatin1() + ";}";
    }
    s += '}';
    return s;
}

} // namespace varnolt
