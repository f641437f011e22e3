/*
 * Loads a week's release list into the session from this week's, next week's or an archived file,
 * then runs the follow-ups in a set order: read the list, format the caption's dates, tick
 * remembered titles, run the favorites pass or just recount, and store the shown week's ticks.
 * Full loads also set the week's loaded and pressed flags. List-only loads stop after the recount.
 * Archive loads clear both pressed flags before storing, so the ticks are stored as the archived
 * week's rather than either week's.
 */
#include "core/releases/WeekLoaders.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/releases/ShippingListReader.h"
#include "core/releases/WeekDates.h"

#include <QFileInfo>

namespace varnolt::Globals {

namespace {

enum class Week { This, Next };

// The favorites pass when the setting asks for it, and the recount either way (the pass
// ends with one of its own).
void recountAfterFavorites(Session &session)
{
    if (PrefsRecord::isTrue(session.prefs.SelectFavsCheckValue))
        SelectFavorites(session);
    else
        CountSelectedTitles(session);
}

// The read comes first: a failed read returns before any date, tick, flag or snapshot changes, so
// the session keeps what it showed before.
void fullLoad(Session &session, Week week)
{
    const QString path =
        week == Week::This ? session.paths.shippingFile() : session.paths.expectedFile();
    if (!ReadShippingList(session, path, PriceRule::LeadingDollar, SortHeadingStep::Late))
        return;
    FormatDate(session);
    // The setting is read afresh on each full load, so a change to it takes effect at the next
    // load.
    session.RememberSelections = PrefsRecord::isTrue(session.prefs.RememSelectionsCheckValue);
    if (session.RememberSelections)
        SelectRemem(session);
    recountAfterFavorites(session);

    MainWindowState &main = session.main;
    // The snapshot is taken last, after the remembered ticks and the favorites pass, so the stored
    // week holds their ticks too.
    if (week == Week::This) {
        main.twLoaded = true;
        main.twPressed = true;
        SaveThisWeeksSelections(session);
    } else {
        main.nwLoaded = true;
        main.nwPressed = true;
        SaveNextWeeksSelections(session);
    }
}

// No remembered ticks, no favorites pass and no snapshot here: the stored ticks stay untouched for
// LoadThisWeeksSelections or LoadNextWeeksSelections to apply afterwards.
void listOnlyLoad(Session &session, const QString &path)
{
    if (!ReadShippingList(session, path, PriceRule::LeadingDollar, SortHeadingStep::Late))
        return;
    FormatDate(session);
    CountSelectedTitles(session);
}

} // namespace

void LoadCurrentData(Session &session)
{
    fullLoad(session, Week::This);
}

void LoadExpectedData(Session &session)
{
    fullLoad(session, Week::Next);
}

void LoadJustCurrentData(Session &session)
{
    listOnlyLoad(session, session.paths.shippingFile());
}

void LoadJustExpectedData(Session &session)
{
    listOnlyLoad(session, session.paths.expectedFile());
}

bool LoadArchivedData(Session &session, const QString &archiveRow)
{
    const QString path = session.paths.archivedListFile(archiveRow);
    // An empty path or a failed read gives false before any recount or flag change.
    if (path.isEmpty()
        || !ReadShippingList(session, path, PriceRule::FirstCharacter, SortHeadingStep::Early))
        return false;
    recountAfterFavorites(session);

    // Neither week is on screen, but both keep their loaded state and stored ticks.
    session.main.twPressed = false;
    session.main.nwPressed = false;
    SaveShownWeeksSelections(session);

    // The pull list names the week shown; ProperDate keeps naming this week's archive file.
    session.printWindow.FormattedDate =
        WeekDates::fromCaption(session.printWindow.CurrentDate).formattedDate;
    return true;
}

// Without this week's file there is nothing to load, so the user is shown the no-data alert
// instead.
void CheckForData(Session &session)
{
    if (QFileInfo::exists(session.paths.shippingFile()))
        LoadCurrentData(session);
    else
        session.dataFilesUi().showNoDataFilesAlert();
}

void ForceUpdateData(Session &session)
{
    session.dataFilesUi().showDataDownloadWindow();
}

} // namespace varnolt::Globals
