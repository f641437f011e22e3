/*
 * Adapts the WeekOperations interface to the Globals functions on the held session, choosing the
 * current-week or expected-week variant from the Week argument.
 */
#include "core/app/GlobalsWeekOperations.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/WeekLoaders.h"

namespace varnolt {

// Week::This uses the current-week loader; any other Week value uses the expected week's loader.
// The error text comes from that loader.
bool GlobalsWeekOperations::fullLoad(Week week, QString *error)
{
    return week == Week::This ? Globals::LoadCurrentData(m_session, error)
                              : Globals::LoadExpectedData(m_session, error);
}

// Same week choice as fullLoad, but with the loaders that read only the list.
bool GlobalsWeekOperations::listOnlyLoad(Week week, QString *error)
{
    return week == Week::This ? Globals::LoadJustCurrentData(m_session, error)
                              : Globals::LoadJustExpectedData(m_session, error);
}

void GlobalsWeekOperations::storeShownTicks()
{
    Globals::SaveShownWeeksSelections(m_session);
}

// Any Week other than This restores next week's ticks.
void GlobalsWeekOperations::restoreTicks(Week week)
{
    if (week == Week::This)
        Globals::LoadThisWeeksSelections(m_session);
    else
        Globals::LoadNextWeeksSelections(m_session);
}

void GlobalsWeekOperations::recount()
{
    Globals::CountSelectedTitles(m_session);
}

} // namespace varnolt
