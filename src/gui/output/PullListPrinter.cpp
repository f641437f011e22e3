/*
 * Turns the printer's printable area into block geometry and prints the field block by block, one
 * block per page. The job is checked before it starts, then drawn until the text ends or a block
 * can take no line. The result is the page count, or 0 with a message.
 */
#include "gui/output/PullListPrinter.h"

#include "gui/output/StyledTextPrinter.h"

#include <QPainter>
#include <QPrinter>

namespace varnolt::PullListPrinter {

PrintGeometry geometryFor(const QPrinter &printer)
{
    // Printable area in device pixels at the printer's own resolution, the same units as the block
    // geometry.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    return PrintGeometry::compute(printer.logicalDpiX(), printer.logicalDpiY(),
                                  printable.width(), printable.height());
}

int print(const RtfEditField &field, QPrinter &printer, QString *error)
{
    const PrintGeometry g = geometryFor(printer);
    const QString tooSmall = QStringLiteral(
        "The page has no room for its text inside margins of one inch at the sides and half an "
        "inch above and below. Choose a larger paper size or smaller printer margins.");
    // Nothing can be drawn into an empty block: say so before a job is started.
    if (g.blockWidth <= 0 || g.blockHeight <= 0) {
        if (error)
            *error = tooSmall;
        return 0;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer could not be opened.");
        return 0;
    }
    StyledTextPrinter text(field, &printer, g.blockWidth);
    // The first block goes on the page opened by begin(), so counting starts at 1.
    int pages = 1;
    bool progressed = text.drawBlock(painter, g.left, g.top, g.blockHeight);
    // For example, text that fills two and a half blocks draws on pages 1, 2 and 3 and returns 3.
    while (progressed && !text.atEnd()) {
        printer.newPage();
        ++pages;
        progressed = text.drawBlock(painter, g.left, g.top, g.blockHeight);
    }
    // drawBlock() returns true once at the end, so false here only means a block took no line.
    if (!progressed) {
        // A block that can take no line would repeat forever: abandon the job instead.
        printer.abort();
        painter.end();
        if (error)
            *error = tooSmall;
        return 0;
    }
    // end() reports whether the job could be finished after the last page.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("The printer could not finish the job.");
        return 0;
    }
    return pages;
}

} // namespace varnolt::PullListPrinter
