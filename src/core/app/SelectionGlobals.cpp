#include "core/app/SelectionGlobals.h"

#include "core/app/Session.h"
#include "core/selection/SelectionFiles.h"
#include "core/selection/SelectionPasses.h"
#include "core/selection/WeekSnapshots.h"

namespace varnolt::Globals {

void LoadFavoritesData(Session &session)
{
    session.FavoritesList.load();
}

void LoadExclusionsData(Session &session)
{
    session.ExclusionsList.load();
}

void LoadRememData(Session &session)
{
    SelectionFiles::readRemembered(session.paths.rememberedSelectionsFile(),
                                   &session.printWindow.RememList);
}

bool SaveRememberedSelections(Session &session, QString *error)
{
    PrintWindow &store = session.printWindow;
    store.RememList = SelectionFiles::rememberedTitles(store.ThisWeek, store.NextWeek);
    return SelectionFiles::writeRemembered(session.paths.rememberedSelectionsFile(),
                                           store.RememList, error);
}

void SelectFavorites(Session &session)
{
    SelectionPasses::selectFavorites(session.main, session.FavoritesList.keywords(),
                                     session.ExclusionsList.keywords());
    CountSelectedTitles(session);
}

void SelectExclusions(Session &session)
{
    SelectionPasses::exclusionPass(session.main, session.ExclusionsList.keywords());
    CountSelectedTitles(session);
}

void SelectRemem(Session &session)
{
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.RememList);
}

void CountSelectedTitles(Session &session)
{
    session.selection.recount(session.discount, session.tax);
}

QStringList GetSelectionsList(Session &session)
{
    return session.selection.tickedTitles();
}

void GetTaxAndDiscount(Session &session)
{
    session.tax = SelectionTotals::factorFor(session.prefs.TaxRateFieldValue);
    session.discount = SelectionTotals::factorFor(session.prefs.DiscountFieldValue);
}

void SaveThisWeeksSelections(Session &session)
{
    WeekSnapshots::storeWeek(Week::This, session.main, session.printWindow,
                             session.selection);
}

void SaveNextWeeksSelections(Session &session)
{
    WeekSnapshots::storeWeek(Week::Next, session.main, session.printWindow,
                             session.selection);
}

void SaveShownWeeksSelections(Session &session)
{
    WeekSnapshots::storeShown(session.main, session.printWindow, session.selection);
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

} // namespace varnolt::Globals
