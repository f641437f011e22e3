#pragma once

#include "core/releases/WeekLoaders.h"
#include "core/selection/SelectionOperations.h"

// The program's shared operations under their own names (Globals.LoadCurrentData,
// Globals.CountSelectedTitles, ...). Each takes the session it works on; each subsystem
// declares its own in a header of its folder, gathered here.

#include "core/output/PullListBuilders.h"
#include "core/prefs/PrefsGlobals.h"

namespace varnolt {

class Session;

namespace Globals {

// Derives PrintWindow.FormattedDate and ProperDate from PrintWindow.CurrentDate.
void FormatDate(Session &session);

} // namespace Globals
} // namespace varnolt

#include "core/app/QuitSequence.h"
