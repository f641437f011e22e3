#pragma once

// The program's shared operations under their own names (Globals.LoadCurrentData,
// Globals.CountSelectedTitles, ...), each on the whole session. They sit at the top of the
// core and only call down into the subsystems' own functions, which take just the state they
// use. Each group has its header here; this one gathers them.

#include "core/app/CalendarGlobals.h"
#include "core/app/PrefsGlobals.h"
#include "core/app/QuitSequence.h"
#include "core/app/SelectionGlobals.h"
#include "core/app/WeekLoaders.h"
