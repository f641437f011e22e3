#include "core/output/rtf/RtfEditField.h"

namespace varnolt {

void RtfEditField::setText(const QString &text)
{
    clear();
    append(text);
}

void RtfEditField::clear()
{
    m_text.clear();
    m_runs.clear();
}

void RtfEditField::append(const QString &text)
{
    append(text, m_fieldStyle);
}

void RtfEditField::append(const QString &text, const CharStyle &style)
{
    if (text.isEmpty())
        return;
    m_text += text;
    if (!m_runs.isEmpty() && m_runs.last().style == style)
        m_runs.last().length += text.size();
    else
        m_runs.append({text.size(), style});
}

void RtfEditField::prepend(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text.prepend(text);
    if (!m_runs.isEmpty() && m_runs.first().style == m_fieldStyle)
        m_runs.first().length += text.size();
    else
        m_runs.prepend({text.size(), m_fieldStyle});
}

CharStyle RtfEditField::styleAt(qsizetype i) const
{
    if (i < 0)
        return m_fieldStyle;
    for (const Run &run : m_runs) {
        if (i < run.length)
            return run.style;
        i -= run.length;
    }
    return m_fieldStyle;
}

} // namespace varnolt
