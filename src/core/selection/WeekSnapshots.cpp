#include "core/app/Session.h"
#include "core/selection/SelectionOperations.h"
#include "core/selection/SelectionPasses.h"

namespace varnolt::Globals {

namespace {

bool weekShown(const Session &session)
{
    return session.main.twPressed || session.main.nwPressed;
}

} // namespace

void SaveThisWeeksSelections(Session &session)
{
    if (weekShown(session))
        session.printWindow.ThisWeek = SelectionPasses::tickedTitles(session.main, session.titleOrder);
}

void SaveNextWeeksSelections(Session &session)
{
    if (weekShown(session))
        session.printWindow.NextWeek = SelectionPasses::tickedTitles(session.main, session.titleOrder);
}

void SaveShownWeeksSelections(Session &session)
{
    PrintWindow &store = session.printWindow;
    QStringList &target = session.main.twPressed   ? store.ThisWeek
                          : session.main.nwPressed ? store.NextWeek
                                                   : store.ArchiveWeek;
    target = SelectionPasses::tickedTitles(session.main, session.titleOrder);
}

void LoadThisWeeksSelections(Session &session)
{
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.ThisWeek);
    CountSelectedTitles(session);
}

void LoadNextWeeksSelections(Session &session)
{
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.NextWeek);
    CountSelectedTitles(session);
}

void ReleaseListCellAction(Session &session)
{
    CountSelectedTitles(session);
    SaveShownWeeksSelections(session);
}

} // namespace varnolt::Globals
