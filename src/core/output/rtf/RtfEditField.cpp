/*
 * Holds styled text as one string plus a list of runs, each a length and a CharStyle, with
 * neighbouring appends of the same style merged into one run. As a source, exportTo() walks the
 * characters and runs, calling setState() on a target whenever the style stops matching its
 * current state and write() for the text. As a target, the field buffers written text and turns
 * each setState() into a new insertion style, flushing the buffer first so earlier text keeps the
 * earlier style. postProcess() flushes the last buffer.
 */
#include "core/output/rtf/RtfEditField.h"

#include "core/output/rtf/RtfExportProgress.h"

#include <algorithm>
#include <cmath>

namespace varnolt {

namespace {

// Length of the character that starts at UTF-16 unit i: a surrogate pair is one character.
qsizetype charLength(const QString &text, qsizetype i)
{
    // Only a high surrogate followed by a low one counts as two; a lone half counts as one.
    if (i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

// A size in points as the field holds it: whole, and within what a font can take, so that a
// document's "\fs0" or "\fs99999999" gives a usable size (and no overflow).
int wholePoints(double size)
{
    constexpr double Smallest = 1.0;
    constexpr double Largest = 1638.0;
    if (!(size >= Smallest)) // also for NaN
        return int(Smallest);
    // So 0 gives 1, 10.6 gives 11 and 99999999 gives 1638.
    return int(std::lround(std::min(size, Largest)));
}

} // namespace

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
    // Prepended text always takes the field's style, merging with a first run of that style.
    if (!m_runs.isEmpty() && m_runs.first().style == m_fieldStyle)
        m_runs.first().length += text.size();
    else
        m_runs.prepend({text.size(), m_fieldStyle});
}

CharStyle RtfEditField::styleAt(qsizetype i) const
{
    if (i < 0)
        return m_fieldStyle;
    // A linear walk: each run's length is subtracted until i falls inside one; past the end the
    // field's style is returned.
    for (const Run &run : m_runs) {
        if (i < run.length)
            return run.style;
        i -= run.length;
    }
    return m_fieldStyle;
}

RtfState RtfEditField::stateOf(const CharStyle &style)
{
    RtfState state;
    state.font = style.font;
    state.textsize = style.size;
    state.foregroundcolor = style.color;
    state.bold = style.bold;
    state.italic = style.italic;
    state.underline = style.underline;
    // Extend wins when both extend and condense are set.
    state.expanded = style.extend ? 3.0 : style.condense ? -3.0 : 0.0;
    state.outline = style.outline;
    state.shadow = style.shadow;
    state.alignment = style.alignment;
    return state;
}

bool RtfEditField::differs(const CharStyle &style, const RtfState &state)
{
    if (style.font.compare(state.font, Qt::CaseInsensitive) != 0)
        return true;
    // Style sizes are whole points, so a state size of 10.5 always differs.
    if (double(style.size) != state.textsize)
        return true;
    if (!(style.color == state.foregroundcolor))
        return true;
    if (style.bold != state.bold || style.italic != state.italic
        || style.underline != state.underline || style.outline != state.outline
        || style.shadow != state.shadow)
        return true;
    // The spacing is truncated, so 3.7 counts as 3 and -2.5 as -2, which is not compared.
    switch (int(std::trunc(state.expanded))) {
    case 3:
        if (!style.extend)
            return true;
        break;
    case 0:
        if (style.extend || style.condense)
            return true;
        break;
    case -3:
        if (!style.condense)
            return true;
        break;
    default:
        break; // other spacings are not compared
    }
    // A justified state (4) matches the left alignment that setState() stores for it.
    if (state.alignment == 4)
        return style.alignment != 1;
    return style.alignment != state.alignment;
}

CharStyle RtfEditField::styleAtPosition(qsizetype position) const
{
    if (position <= 0)
        return m_fieldStyle;
    // The UTF-16 unit where the position-th character starts.
    qsizetype unit = 0;
    // Positions count characters from 1: in "a", a surrogate pair, "b", position 3 walks unit 0 to
    // 1 to 3 and returns the style of "b".
    for (qsizetype n = 1; n < position && unit < m_text.size(); ++n)
        unit += charLength(m_text, unit);
    return unit < m_text.size() ? styleAt(unit) : m_fieldStyle;
}

RtfState RtfEditField::getState(qsizetype position) const
{
    return stateOf(styleAtPosition(position));
}

bool RtfEditField::styleChanged(const RtfState &state, qsizetype position) const
{
    return differs(styleAtPosition(position), state);
}

void RtfEditField::exportTo(RtfTarget &target, RtfExportProgress *progress) const
{
    if (progress)
        progress->setMaximum(100);
    if (!target.preProcess())
        return;

    // Walk the runs alongside the characters instead of looking each style up again.
    qsizetype runIndex = 0;
    qsizetype runEnd = m_runs.isEmpty() ? 0 : m_runs.first().length;
    auto styleOfUnit = [&](qsizetype unit) -> const CharStyle & {
        // Moves forward only, so callers must ask for units in increasing order, as both export
        // loops do.
        while (runIndex < m_runs.size() && unit >= runEnd) {
            ++runIndex;
            if (runIndex < m_runs.size())
                runEnd += m_runs[runIndex].length;
        }
        return runIndex < m_runs.size() ? m_runs[runIndex].style : m_fieldStyle;
    };

    // The first character always gets an explicit setState(), even when the field is empty.
    RtfState current = stateOf(m_text.isEmpty() ? m_fieldStyle : styleOfUnit(0));
    target.setState(current);
    qsizetype unit = 0;
    qsizetype length = m_text.isEmpty() ? 0 : charLength(m_text, 0);
    target.write(QStringView(m_text).mid(0, length));
    unit += length;

    if (!progress) {
        // A run at a time: the style test's answer is the same for every character of a run.
        while (unit < m_text.size()) {
            const CharStyle &style = styleOfUnit(unit);
            // The run's end, clipped to the text; past the last run the rest of the text is one
            // stretch.
            qsizetype end = runIndex < m_runs.size() ? std::min(runEnd, m_text.size()) : m_text.size();
            // A pair split by a run's end belongs to the run its first half is in.
            if (end < m_text.size() && m_text[end - 1].isHighSurrogate() && m_text[end].isLowSurrogate())
                ++end;
            // A new state is set only when the current one no longer fits, so a run continuing the
            // previous style emits no state change.
            if (differs(style, current)) {
                current = stateOf(style);
                target.setState(current);
            }
            if (!differs(style, current)) {
                target.writeStretch(QStringView(m_text).mid(unit, end - unit));
                unit = end;
                continue;
            }
            // A style that never matches its own state (justified) starts a run at each character.
            target.write(QStringView(m_text).mid(unit, charLength(m_text, unit)));
            for (unit += charLength(m_text, unit); unit < end; unit += charLength(m_text, unit)) {
                current = stateOf(style);
                target.setState(current);
                target.write(QStringView(m_text).mid(unit, charLength(m_text, unit)));
            }
        }
        target.postProcess();
        return;
    }

    // Counts characters rather than UTF-16 units; with 1000 characters, the update at character
    // 500 reports 50.
    qsizetype characters = 0;
    for (qsizetype u = 0; u < m_text.size(); u += charLength(m_text, u))
        ++characters;
    // Starts at 2 because the first character was written above; a cancel stops the loop but
    // postProcess() still runs.
    for (qsizetype i = 2; i <= characters; ++i) {
        if (progress->cancelRequested())
            break;
        if (i % 100 == 0)
            progress->setValue(int(i * 100 / characters));
        const CharStyle &style = styleOfUnit(unit);
        if (differs(style, current)) {
            current = stateOf(style);
            target.setState(current);
        }
        length = charLength(m_text, unit);
        target.write(QStringView(m_text).mid(unit, length));
        unit += length;
    }
    target.postProcess();
}

bool RtfEditField::preProcess()
{
    clear();
    // Resets the field so an import starts from empty text, a default state and the field's own
    // style.
    m_currentState = RtfState();
    m_insertionStyle = m_fieldStyle;
    return true;
}

void RtfEditField::setState(const RtfState &state)
{
    // Text written under the previous state is flushed before the new style takes over.
    writeBuffer();
    m_currentState = state;
    CharStyle &style = m_insertionStyle;
    style.font = state.font;
    style.size = wholePoints(state.textsize);
    style.color = state.foregroundcolor;
    style.bold = state.bold;
    style.italic = state.italic;
    style.underline = state.underline;
    style.extend = state.expanded > 0;
    style.condense = state.expanded < 0;
    style.outline = state.outline;
    style.shadow = state.shadow;
    // Any alignment outside 0 to 3, such as justified 4, is stored as left (1).
    style.alignment = state.alignment >= 0 && state.alignment < 4 ? state.alignment : 1;
}

void RtfEditField::write(QStringView text)
{
    // Text only collects here; it gets its style and joins the runs at the next setState() or
    // postProcess().
    m_buffer += text;
}

void RtfEditField::writeBuffer()
{
    if (m_buffer.isEmpty())
        return;
    if (m_currentState.smallcapitals) {
        CharStyle small = m_insertionStyle;
        // For example 12 points gives (48 + 4) / 5 = 10.
        small.size = (m_insertionStyle.size * 4 + 4) / 5; // four fifths, rounded up
        for (qsizetype i = 0; i < m_buffer.size(); i += charLength(m_buffer, i)) {
            const QString character = m_buffer.sliced(i, charLength(m_buffer, i));
            // Characters that change under toUpper() become capitals at the smaller size, while
            // the rest keep the full size.
            const QString capital = character.toUpper();
            if (capital != character)
                append(capital, small);
            else
                append(character, m_insertionStyle);
        }
    } else if (m_currentState.capitals) {
        append(m_buffer.toUpper(), m_insertionStyle);
    } else {
        append(m_buffer, m_insertionStyle);
    }
    m_buffer.clear();
}

bool RtfEditField::postProcess()
{
    writeBuffer();
    return true;
}

} // namespace varnolt
