/*
 * Loads the weekly and archived release lists into the session. Every loader goes through
 * ReadShippingList, which shows a list only after it has been read and has passed the weekly-list
 * check. The full loaders then derive the dates, apply the remembered and favorite ticks, recount,
 * set the week's flags and snapshot its ticks, while the list-only loaders just derive the dates
 * and recount. The start-up check and the new-lists path both end in the full load of this week.
 */
#include "core/app/WeekLoaders.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/platform/IsolatedText.h"
#include "core/releases/ShippingList.h"
#include "core/releases/WeekDates.h"
#include "core/releases/Week.h"

#include <QFileInfo>

namespace varnolt::Globals {

namespace {

QString listFile(const Session &session, Week week)
{
    return week == Week::This ? session.paths.shippingFile() : session.paths.expectedFile();
}

// The favorites pass when the setting asks for it, and the recount either way (the pass
// ends with one of its own).
void recountAfterFavorites(Session &session)
{
    if (PrefsRecord::isTrue(session.prefs.SelectFavsCheckValue))
        SelectFavorites(session);
    else
        CountSelectedTitles(session);
}

bool fullLoad(Session &session, Week week, QString *error)
{
    if (!ReadShippingList(session, listFile(session, week), PriceRule::LeadingDollar,
                          SortHeadingStep::Late, error))
        return false;
    FormatDate(session);
    MarkRememberedShown(session);
    // Remembered ticks go in before the favorites step, so the exclusion pass that SelectFavorites
    // runs can still untick a remembered title that holds an exclusion keyword.
    if (PrefsRecord::isTrue(session.prefs.RememSelectionsCheckValue))
        SelectRemem(session);
    recountAfterFavorites(session);

    MainWindowState &main = session.main;
    // The flags and the snapshot come last, so the stored ticks include the remembered and
    // favorite ones.
    if (week == Week::This) {
        main.twLoaded = true;
        main.twPressed = true;
        SaveThisWeeksSelections(session);
    } else {
        main.nwLoaded = true;
        main.nwPressed = true;
        SaveNextWeeksSelections(session);
    }
    return true;
}

bool listOnlyLoad(Session &session, Week week, QString *error)
{
    if (!ReadShippingList(session, listFile(session, week), PriceRule::LeadingDollar,
                          SortHeadingStep::Late, error))
        return false;
    FormatDate(session);
    CountSelectedTitles(session);
    return true;
}

} // namespace

bool ReadShippingList(Session &session, const QString &path, PriceRule rule, SortHeadingStep step,
                      QString *error)
{
    ShippingList list;
    QString why;
    if (!ShippingList::read(path, rule, &list, &why)) {
        if (error) {
            // The reader's own reason names the file only when it is missing.
            *error = QFileInfo::exists(path)
                         ? QStringLiteral("The file %1 could not be read: %2")
                               .arg(quoted(QFileInfo(path).fileName()), why)
                         : why;
        }
        return false;
    }
    // A file that reads but is no weekly list is turned away here too, before showList touches
    // anything.
    why = list.whyNotAWeeklyList();
    if (!why.isEmpty()) {
        if (error) {
            *error = QStringLiteral("The file %1 is not a weekly release list: %2.")
                         .arg(quoted(QFileInfo(path).fileName()), why);
        }
        return false;
    }
    session.main.showList(std::move(list), step);
    // FormatDate and LoadArchivedData derive their dates from this copy of the caption.
    session.printWindow.CurrentDate = session.main.weekText();
    return true;
}

void FormatDate(Session &session)
{
    // ProperDate lives on the session and FormattedDate on the data window. Both come from the
    // same caption, and the data window's timer reruns this function.
    const WeekDates dates = WeekDates::fromCaption(session.printWindow.CurrentDate);
    session.printWindow.FormattedDate = dates.formattedDate;
    session.ProperDate = dates.properDate;
}

bool LoadCurrentData(Session &session, QString *error)
{
    return fullLoad(session, Week::This, error);
}

bool LoadExpectedData(Session &session, QString *error)
{
    return fullLoad(session, Week::Next, error);
}

bool LoadJustCurrentData(Session &session, QString *error)
{
    return listOnlyLoad(session, Week::This, error);
}

bool LoadJustExpectedData(Session &session, QString *error)
{
    return listOnlyLoad(session, Week::Next, error);
}

bool LoadArchivedData(Session &session, const QString &archiveRow, QString *error)
{
    const QString path = session.paths.archivedListFile(archiveRow);
    // An empty path means the row names no archived file; the message shows the row isolated.
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\" is not the name of an archived week.").arg(isolated(archiveRow));
        return false;
    }
    // Archived files take the first-character price rule and the early heading step, unlike the
    // weekly files. No FormatDate follows.
    if (!ReadShippingList(session, path, PriceRule::FirstCharacter, SortHeadingStep::Early, error))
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

void CheckForData(Session &session)
{
    // A missing file gives the alert an empty reason; any other failure passes on the loader's
    // message.
    if (!QFileInfo::exists(session.paths.shippingFile())) {
        session.dataFilesUi().showNoDataFilesAlert({});
        return;
    }
    QString error;
    if (!LoadCurrentData(session, &error))
        session.dataFilesUi().showNoDataFilesAlert(error);
}

bool LoadNewLists(Session &session, QString *error)
{
    // Cleared before the load, so it stays cleared whether the load succeeds or not.
    session.main.nwLoaded = false;
    return LoadCurrentData(session, error);
}

void ForceUpdateData(Session &session)
{
    session.dataFilesUi().showDataDownloadWindow();
}

} // namespace varnolt::Globals
