/*
 * Fixed-size widget named Canvas1 that paints the program icon at its top left, or nothing when
 * the icon image is null.
 */
#include "gui/widgets/IconCanvas.h"

#include "gui/platform/Resources.h"

#include <QPainter>

namespace varnolt {

IconCanvas::IconCanvas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas1"));
    setFixedSize(Size, Size);
}

void IconCanvas::paintEvent(QPaintEvent *)
{
    if (const QPixmap *icon = Resources::IconImage()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, *icon);
    }
}

} // namespace varnolt
