#pragma once

#include "core/output/rtf/CharStyle.h"
#include "core/output/rtf/RtfState.h"
#include "core/output/rtf/RtfTarget.h"

#include <QList>
#include <QString>

namespace varnolt {

class RtfExportProgress;

// Styled text without a widget: the hidden data window's output field, which holds the pull
// list. Lines end with carriage returns. Every character carries a CharStyle, stored as runs
// of equal style; text put in without a style takes the field's own style.
//
// Positions count characters (code points), as the export walk does: position i stands for
// the insertion point just after the i-th character, so it reports that character's style.
//
// The field is an RtfTarget too: an import (RtfReader, or another field's export) pours
// styled text into it run by run, each run taking the style of the last state given.
class RtfEditField : public RtfTarget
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

    // --- Receiving side ---
    // Starts an import: empties the field and takes a new state as the current one. Always
    // true. Text held back from an import that never finished is kept for the next flush.
    bool preProcess() override;
    // Flushes the text received so far in the style that was current for it, then makes
    // state current and the style of the insertion point: its font, size (a whole number of
    // points from 1 to 1638), colour, bold, italic, underline, outline, shadow, spacing
    // (extended above 0, condensed below) and alignment (justified and unknown values as
    // left). The background colour is not applied.
    void setState(const RtfState &state) override;
    // Holds text back until the next flush.
    void write(QStringView text) override;
    // Inserts the held-back text at the end in the insertion point's style: upper-cased when
    // the current state has capitals; with small capitals each lower-case character as its
    // capital at four fifths of the size (rounded up).
    void writeBuffer();
    // Flushes the last text. Always true.
    bool postProcess() override;

private:
    CharStyle styleAtPosition(qsizetype position) const;

    QString m_text;
    QList<Run> m_runs;
    CharStyle m_fieldStyle;

    // Import state.
    RtfState m_currentState;
    QString m_buffer;
    CharStyle m_insertionStyle;
};

} // namespace varnolt
