/*
 * Binds the selection engine to the session. It loads the keyword and remembered-title files, runs
 * the tick passes over the main window's lists, recounts the totals with the session's factors,
 * and stores or restores each week's ticks in the hidden data window. The ticking passes and the
 * week restores end with CountSelectedTitles so that the totals follow the ticks; SelectRemem
 * leaves the recount to its caller. RememList and RememUnshown are shared by the loading here, the
 * week loaders and the quit.
 */
#include "core/app/SelectionGlobals.h"

#include "core/app/Session.h"
#include "core/favorites/KeywordList.h"
#include "core/platform/RegularFile.h"
#include "core/selection/SelectionFiles.h"
#include "core/selection/SelectionPasses.h"
#include "core/selection/WeekSnapshots.h"

namespace varnolt::Globals {

namespace {
// A keyword file that is there but cannot be read is named to the user; its store then keeps
// it from being rewritten. A missing one (a first start) says nothing.
void loadKeywords(Session &session, KeywordStore &store, KeywordList list)
{
    QString error;
    // When load returns false, its reason is shown under the list's own read-failed heading taken
    // from textsFor.
    if (!store.load(&error))
        session.prompter().showMessage(textsFor(list).readFailed, error);
}
} // namespace

void LoadFavoritesData(Session &session)
{
    loadKeywords(session, session.FavoritesList, KeywordList::Inclusions);
}

void LoadExclusionsData(Session &session)
{
    loadKeywords(session, session.ExclusionsList, KeywordList::Exclusions);
}

void LoadRememData(Session &session)
{
    const QString path = session.paths.rememberedSelectionsFile();
    QString error;
    // A first start has no file: the quit writes one.
    if (SelectionFiles::readRemembered(path, &session.printWindow.RememList, &error)
        || !RegularFile::taken(path)) {
        // A file that was read and a file that is absent both count as read. No week has been
        // shown yet, so every remembered title starts out as unshown.
        session.printWindow.RememUnshown = session.printWindow.RememList;
        session.rememberedRead = true;
        return;
    }
    // The quit must not put this session's ticks over titles the program could not see.
    session.prompter().showMessage(
        QStringLiteral("Your remembered selections could not be read."),
        error
            + QStringLiteral(" Varnolt leaves it as it is, so the selections of this session "
                             "will not be remembered for the next start."));
}

bool SaveRememberedSelections(Session &session, QString *error)
{
    PrintWindow &store = session.printWindow;
    // Once both weeks are loaded, every remembered title has had a list to show in, so the unshown
    // ones are dropped. Otherwise they are carried into the new list beside both weeks' stored
    // ticks.
    const bool bothLoaded = session.main.twLoaded && session.main.nwLoaded;
    store.RememList = SelectionFiles::rememberedTitles(
        store.ThisWeek, store.NextWeek, bothLoaded ? QStringList() : store.RememUnshown);
    return SelectionFiles::writeRemembered(session.paths.rememberedSelectionsFile(),
                                           store.RememList, error);
}

void MarkRememberedShown(Session &session)
{
    PrintWindow &store = session.printWindow;
    // Keeps only those unshown titles that the lists now on screen do not show; fullLoad calls
    // this right after the list is shown.
    store.RememUnshown = SelectionPasses::titlesNotShown(session.main, store.RememUnshown);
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
    // Adds ticks only and skips the recount; fullLoad recounts straight afterwards through its
    // favorites step.
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.RememList);
}

void CountSelectedTitles(Session &session)
{
    // Uses tax and discount as they stand, so after a preferences change GetTaxAndDiscount must
    // run first.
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
    // Recounts again after the stored ticks are restored, because the list-only loader's recount
    // ran before them.
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.ThisWeek);
    CountSelectedTitles(session);
}

void LoadNextWeeksSelections(Session &session)
{
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.NextWeek);
    CountSelectedTitles(session);
}

} // namespace varnolt::Globals
