#include "gui/widgets/SystemFont.h"

#include <QGuiApplication>

namespace varnolt::SystemFont {

QFont sized(const QFont &base, double points)
{
    QFont font = base;
    // A desktop font given in pixels has no point size; then base keeps its size.
    const double desktopPoints = QGuiApplication::font().pointSizeF();
    if (desktopPoints > 0)
        font.setPointSizeF(desktopPoints * points / NormalPoints);
    return font;
}

} // namespace varnolt::SystemFont
