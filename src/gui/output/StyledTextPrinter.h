#pragma once

#include <QList>
#include <QTextBlock>
#include <QTextDocument>

class QPainter;
class QPaintDevice;

namespace varnolt {

class RtfEditField;

// Lays out the styled text of a field for a paint device (a printer) in lines no wider than
// a given width, and draws it block by block: each drawBlock() draws the next whole lines
// that fit the block's height and moves past them.
class StyledTextPrinter
{
public:
    StyledTextPrinter(const RtfEditField &field, QPaintDevice *device, int width);

    // Draws the next lines that fit into the block at (left, top), height dots high. Returns
    // false, drawing nothing, when not even one line fits (a block too small for the text).
    bool drawBlock(QPainter &painter, int left, int top, int height);
    // True once every line has been drawn.
    bool atEnd() const { return m_next >= m_lines.size(); }

private:
    struct Line
    {
        QTextBlock block;
        int index; // in the block's layout
        qreal top;
        qreal bottom;
    };

    QTextDocument m_document;
    int m_width;
    QList<Line> m_lines;
    qsizetype m_next = 0;
};

} // namespace varnolt
