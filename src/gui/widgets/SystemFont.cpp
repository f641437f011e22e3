#include "gui/widgets/SystemFont.h"

namespace varnolt::SystemFont {

QFont sized(const QFont &base, double points)
{
    QFont font = base;
    // A font given in pixels has no point size; it keeps its size.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * points / NormalPoints);
    return font;
}

} // namespace varnolt::SystemFont
