#pragma once

#include "core/calendar/CalendarExport.h"

namespace varnolt {

class Session;

namespace Globals {

// The calendar export ("Export Selections to iCal..."), as the described CheckForiCal,
// DeleteiCalEvents and ExportToiCal map onto the calendar store:
// - PlanExportToiCal stores the ticks on display as the week's own (SaveThisWeeksSelections
//   when twPressed, else SaveNextWeeksSelections when nwPressed) and returns that week's
//   entries and release date. With an archived week or none shown it stores nothing; then,
//   and when the date line gives no date, the plan is not ok().
// - CheckForiCal is CalendarStore::isUsable(); DeleteiCalEvents and the adds of ExportToiCal
//   are one CalendarStore::replaceEntries(), which the window runs off its thread
//   (CalendarExporter) and which checks the store first.
CalendarPlan PlanExportToiCal(Session &session);

} // namespace Globals
} // namespace varnolt
