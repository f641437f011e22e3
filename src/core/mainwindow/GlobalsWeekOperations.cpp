/*
 * Maps each week operation onto the Globals function for this week or next week. The Globals
 * loaders return nothing, so a load's success is judged by watching list 1 for a model reset while
 * the loader runs.
 */
#include "core/mainwindow/GlobalsWeekOperations.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"

namespace varnolt {

namespace {

// Runs a loader and tells whether it replaced the rows: a loader that could not read its
// file leaves the lists exactly as they were.
template <typename Loader>
bool rowsReplaced(Session &session, Loader load)
{
    // Only list 1 is watched: a reset of it during the load counts as all lists replaced. setRows
    // always resets, even with an empty list, so a load of no rows still counts.
    ReleaseListModel &first = session.main.listBox(1);
    bool replaced = false;
    const QMetaObject::Connection watch =
        QObject::connect(&first, &QAbstractItemModel::modelReset, [&replaced] { replaced = true; });
    load(session);
    // Disconnected before returning, because the lambda holds a reference to replaced, a local of
    // this call.
    QObject::disconnect(watch);
    return replaced;
}

} // namespace

bool GlobalsWeekOperations::fullLoad(Session &session, Week week)
{
    // Week::This reads the current data; any other week reads the expected data.
    return rowsReplaced(session, week == Week::This ? &Globals::LoadCurrentData
                                                    : &Globals::LoadExpectedData);
}

bool GlobalsWeekOperations::listOnlyLoad(Session &session, Week week)
{
    return rowsReplaced(session, week == Week::This ? &Globals::LoadJustCurrentData
                                                    : &Globals::LoadJustExpectedData);
}

void GlobalsWeekOperations::storeShownTicks(Session &session)
{
    Globals::SaveShownWeeksSelections(session);
}

void GlobalsWeekOperations::restoreTicks(Session &session, Week week)
{
    if (week == Week::This)
        Globals::LoadThisWeeksSelections(session);
    else
        Globals::LoadNextWeeksSelections(session);
}

void GlobalsWeekOperations::recount(Session &session)
{
    Globals::CountSelectedTitles(session);
}

} // namespace varnolt
