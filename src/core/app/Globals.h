#pragma once

namespace varnolt {

class Session;

// The program's shared operations under their own names. Each works on the session it is
// given; the implementations live with their subsystems.
namespace Globals {

// Derives PrintWindow.FormattedDate and ProperDate from PrintWindow.CurrentDate.
void FormatDate(Session &session);

} // namespace Globals
} // namespace varnolt
