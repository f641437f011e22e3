#include "core/selection/WeekSnapshots.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/selection/SelectionPasses.h"

namespace varnolt::WeekSnapshots {

QStringList &stored(PrintWindow &store, Week week)
{
    return week == Week::This ? store.ThisWeek : store.NextWeek;
}

void storeWeek(Week week, const MainWindowState &main, PrintWindow &store, TitleOrder &order)
{
    if (main.weekShown())
        stored(store, week) = SelectionPasses::tickedTitles(main, order);
}

void storeShown(const MainWindowState &main, PrintWindow &store, TitleOrder &order)
{
    QStringList &target = main.twPressed   ? store.ThisWeek
                          : main.nwPressed ? store.NextWeek
                                           : store.ArchiveWeek;
    target = SelectionPasses::tickedTitles(main, order);
}

} // namespace varnolt::WeekSnapshots
