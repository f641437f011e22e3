#pragma once

#include <QList>
#include <QString>

namespace varnolt {

struct RtfColor
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    friend bool operator==(const RtfColor &, const RtfColor &) = default;
};

// The style of a run of characters in a styled text.
struct CharStyle
{
    QString font = QStringLiteral("System");
    int size = 10; // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false;
    bool shadow = false;
    bool extend = false;
    bool condense = false;
    RtfColor color;                        // text colour, black by default
    RtfColor background{255, 255, 255};    // white
    int alignment = 0;                     // 0 default, 1 left, 2 centred, 3 right

    friend bool operator==(const CharStyle &, const CharStyle &) = default;
};

// Styled text without a widget: the hidden data window's output field, which holds the pull
// list. Lines are separated by carriage returns. Every character carries a CharStyle,
// stored as runs of equal style.
class RtfEditField
{
public:
    struct Run
    {
        qsizetype length;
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

    // The style of character i (0-based); the field's own style when i is out of range.
    CharStyle styleAt(qsizetype i) const;
    const QList<Run> &runs() const { return m_runs; }

    const CharStyle &fieldStyle() const { return m_fieldStyle; }
    void setFieldStyle(const CharStyle &style) { m_fieldStyle = style; }

private:
    QString m_text;
    QList<Run> m_runs;
    CharStyle m_fieldStyle;
};

} // namespace varnolt
