/*
 * Copies the ticked titles, as SelectionState reports them, into the week lists held by
 * PrintWindow, choosing the target by week or by the window's week flags.
 */
#include "core/selection/WeekSnapshots.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/selection/SelectionState.h"

namespace varnolt::WeekSnapshots {

QStringList &stored(PrintWindow &store, Week week)
{
    return week == Week::This ? store.ThisWeek : store.NextWeek;
}

void storeWeek(Week week, const MainWindowState &main, PrintWindow &store,
               SelectionState &selection)
{
    if (main.weekShown())
        stored(store, week) = selection.tickedTitles();
}

void storeShown(const MainWindowState &main, PrintWindow &store, SelectionState &selection)
{
    // twPressed wins over nwPressed; with neither set the archived week's list is written.
    QStringList &target = main.twPressed   ? store.ThisWeek
                          : main.nwPressed ? store.NextWeek
                                           : store.ArchiveWeek;
    target = selection.tickedTitles();
}

} // namespace varnolt::WeekSnapshots
