#include "gui/output/StyledTextPrinter.h"

#include "core/output/rtf/RtfEditField.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace varnolt {

namespace {

QTextCharFormat charFormat(const CharStyle &style)
{
    QTextCharFormat format;
    // "System" is the platform's own font.
    if (style.font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        format.setFontFamilies({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    else
        format.setFontFamilies({style.font});
    format.setFontPointSize(style.size > 0 ? style.size : 10);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setForeground(QColor(style.color.red, style.color.green, style.color.blue));
    if (style.outline)
        format.setTextOutline(QPen(format.foreground(), 0));
    if (style.extend || style.condense) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(style.extend ? 3.0 : -3.0);
    }
    return format;
}

QTextBlockFormat blockFormat(const CharStyle &style)
{
    QTextBlockFormat format;
    switch (style.alignment) {
    case 2: format.setAlignment(Qt::AlignHCenter); break;
    case 3: format.setAlignment(Qt::AlignRight); break;
    default: format.setAlignment(Qt::AlignLeft); break;
    }
    return format;
}

} // namespace

StyledTextPrinter::StyledTextPrinter(const RtfEditField &field, QPaintDevice *device, int width)
    : m_width(width)
{
    m_document.setUndoRedoEnabled(false);
    m_document.setDocumentMargin(0);
    m_document.documentLayout()->setPaintDevice(device);
    m_document.setDefaultFont(
        charFormat(field.fieldStyle()).font()); // for empty paragraphs

    // Paragraphs end at carriage returns; each takes the alignment of its first character.
    const QString &text = field.text();
    // The width first and the text in one edit: the text is laid out once, when the edit
    // ends, not paragraph by paragraph as it goes in and then again for the width.
    m_document.setTextWidth(width > 0 ? width : 1);
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    cursor.setBlockFormat(blockFormat(field.styleAt(0)));
    const QList<RtfEditField::Run> &runs = field.runs();
    qsizetype at = 0;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const RtfEditField::Run &run = runs[r];
        const QTextCharFormat format = charFormat(run.style);
        // A paragraph after a return that ends the run starts with the next run's style.
        const CharStyle &nextRun = r + 1 < runs.size() ? runs[r + 1].style : field.fieldStyle();
        qsizetype start = at;
        const qsizetype end = at + run.length;
        for (qsizetype i = at; i < end; ++i) {
            if (text[i] != u'\r' && text[i] != u'\n')
                continue;
            cursor.insertText(text.mid(start, i - start), format);
            if (text[i] == u'\r')
                cursor.insertBlock(blockFormat(i + 1 < end ? run.style : nextRun), format);
            start = i + 1;
        }
        cursor.insertText(text.mid(start, end - start), format);
        at = end;
    }
    cursor.endEditBlock();

    m_document.documentLayout()->documentSize(); // lays the text out
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        // A document ending with a carriage return has an empty last paragraph: not a line.
        if (!block.next().isValid() && block.text().isEmpty() && block != m_document.begin())
            break;
        const QTextLayout *layout = block.layout();
        const qreal y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            m_lines.append({block, i, y + line.y(), y + line.y() + line.height()});
        }
    }
}

bool StyledTextPrinter::drawBlock(QPainter &painter, int left, int top, int height)
{
    if (atEnd())
        return true;
    if (m_width <= 0 || height <= 0)
        return false;
    const qreal start = m_lines[m_next].top;
    qsizetype last = m_next;
    while (last < m_lines.size() && m_lines[last].bottom - start <= height)
        ++last;
    if (last == m_next)
        return false;

    // Draw only the lines of this block, so no part of a neighbouring page's text is put on
    // the page (even clipped, it would be found by a search in the printed file).
    painter.save();
    painter.translate(left, top - start);
    painter.setPen(Qt::black);
    for (qsizetype k = m_next; k < last; ++k) {
        const QTextLayout *layout = m_lines[k].block.layout();
        layout->lineAt(m_lines[k].index).draw(&painter, layout->position());
    }
    painter.restore();
    m_next = last;
    return true;
}

} // namespace varnolt
