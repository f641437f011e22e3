/*
 * Draws the stock button, then, while it has focus and its window has seen a keyboard focus
 * change, a rounded highlight-coloured frame.
 */
#include "gui/widgets/FocusFrameButton.h"

#include <QPainter>

namespace varnolt {

FocusFrameButton::FocusFrameButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void FocusFrameButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // Inside the edge and its shading, clear of the caption.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    // Insets of 3.5 centre the one-pixel pen on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 2, 2);
}

} // namespace varnolt
