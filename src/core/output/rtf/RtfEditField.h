#pragma once

#include "core/output/rtf/CharStyle.h"
#include "core/output/rtf/RtfState.h"

#include <QList>
#include <QString>

namespace varnolt {

class RtfExportProgress;
class RtfTarget;

// Styled text without a widget: the hidden data window's output field, which holds the pull
// list. Lines end with carriage returns. Every character carries a CharStyle, stored as runs
// of equal style; text put in without a style takes the field's own style.
//
// Positions count characters (code points), as the export walk does: position i stands for
// the insertion point just after the i-th character, so it reports that character's style.
class RtfEditField
{
public:
    struct Run
    {
        qsizetype length; // in UTF-16 units of text()
        CharStyle style;
    };

    RtfEditField() = default;

    const QString &text() const { return m_text; }
    // Replaces the whole text; it takes the field's own style.
    void setText(const QString &text);
    void clear();
    // Appends text in the field's own style, or in the style given.
    void append(const QString &text);
    void append(const QString &text, const CharStyle &style);
    void prepend(const QString &text);

    // The style of the UTF-16 unit i of text(); the field's own style when i is out of range.
    CharStyle styleAt(qsizetype i) const;
    const QList<Run> &runs() const { return m_runs; }

    const CharStyle &fieldStyle() const { return m_fieldStyle; }
    void setFieldStyle(const CharStyle &style) { m_fieldStyle = style; }

    // The style at the insertion point after `position` characters, as a new state; at
    // position 0 (or in an empty field) the field's own style.
    RtfState getState(qsizetype position) const;
    // True when the style at that insertion point differs from state in font name (ignoring
    // case), size, colour, bold, italic, underline, outline, shadow, spacing or alignment;
    // a justified state counts as equal to a left-aligned character.
    bool styleChanged(const RtfState &state, qsizetype position) const;
    static RtfState stateOf(const CharStyle &style);
    static bool differs(const CharStyle &style, const RtfState &state);

    // Walks the text into target: preProcess; then setState and write of the first character
    // (or of "" when the field is empty); then for every further character a setState where
    // its style differs from the current run, and its write; last postProcess, also after a
    // cancel. Nothing follows a preProcess that returned false. The caller learns the
    // outcome from the target. progress, when given, gets a maximum of 100 and a value every
    // 100 characters, and is asked before each character from the second on whether to stop.
    void exportTo(RtfTarget &target, RtfExportProgress *progress = nullptr) const;

private:
    CharStyle styleAtPosition(qsizetype position) const;

    QString m_text;
    QList<Run> m_runs;
    CharStyle m_fieldStyle;
};

} // namespace varnolt
