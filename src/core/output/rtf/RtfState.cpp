#include "core/output/rtf/RtfState.h"

namespace varnolt {

void RtfState::setPlain()
{
    bold = false;
    italic = false;
    underline = false;
    outline = false;
    shadow = false;
    expanded = 0.0;
}

} // namespace varnolt
