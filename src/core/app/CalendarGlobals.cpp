/*
 * Saves the displayed ticks under whichever week is pressed, this week before next week, and then
 * builds the calendar export plan from the main window and print window state.
 */
#include "core/app/CalendarGlobals.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"

namespace varnolt::Globals {

CalendarPlan PlanExportToiCal(Session &session)
{
    if (session.main.twPressed)
        SaveThisWeeksSelections(session);
    else if (session.main.nwPressed)
        SaveNextWeeksSelections(session);
    return CalendarExport::plan(session.main, session.printWindow);
}

} // namespace varnolt::Globals
