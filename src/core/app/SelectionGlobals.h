#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

class Session;

// The selection engine's operations under their own names, on the whole session. Each is a
// step or two of the engine's own functions (core/selection): SelectionFiles, SelectionPasses,
// SelectionState and WeekSnapshots. Ticks set here are program ticks
// (ReleaseListModel::setTicks): they never reach the lists' user-tick handling.
namespace Globals {

// Reads "Comic Favorites" into session.FavoritesList: one keyword per line as read (nothing
// trimmed; empty and blank lines are no keywords), sorted. A missing or unreadable file
// leaves the list as it was; an unreadable one is named in a message and kept from being
// rewritten until it can be read.
void LoadFavoritesData(Session &session);
// The same for "Comic Exclusions" and session.ExclusionsList.
void LoadExclusionsData(Session &session);
// Reads "Temp Data"/"Remembered Selections" into PrintWindow.RememList in file order. A
// missing file leaves the list as it was. A file that is there but cannot be read leaves it
// too, is named to the user through the prompter, and is not rewritten at quit
// (Session::rememberedRead stays false).
void LoadRememData(Session &session);
// At quit: RememList becomes this week's then next week's stored ticks (duplicates kept),
// sorted, and is written to "Remembered Selections", replacing the file atomically. While a
// week's list has not been loaded, the remembered titles that no loaded list showed are kept
// too (they may be that week's, which the user never saw). Returns false, with *error set,
// when the file could not be written; the previous file is then untouched.
bool SaveRememberedSelections(Session &session, QString *error = nullptr);
// After a full load of a week: the remembered titles its list shows are no longer kept for a
// week not shown (PrintWindow.RememUnshown).
void MarkRememberedShown(Session &session);

// The favorites pass, the exclusion pass (SelectionPasses::selectFavorites), then the
// recount. Stores no week snapshot.
void SelectFavorites(Session &session);
// The exclusion pass alone (unticks every title that holds an exclusion keyword), then the
// recount. SelectFavorites runs it in the same walk as the favorites pass.
void SelectExclusions(Session &session);
// Ticks every row whose title equals a remembered title as a whole (ignoring case); never
// unticks, does not recount.
void SelectRemem(Session &session);

// The recount (SelectionState::recount) with the session's tax and discount factors.
void CountSelectedTitles(Session &session);
// The rows of the Current Selections list: the title of every ticked row of the eight lists
// (one per row, so a title ticked twice comes twice), in title order.
QStringList GetSelectionsList(Session &session);
// Sets session.tax and session.discount from TaxRateFieldValue and DiscountFieldValue
// (SelectionTotals::factorFor). Does not recount.
void GetTaxAndDiscount(Session &session);

// The week snapshots (WeekSnapshots::storeWeek / storeShown).
void SaveThisWeeksSelections(Session &session);
void SaveNextWeeksSelections(Session &session);
void SaveShownWeeksSelections(Session &session);

// Ticks every row whose title equals an entry of PrintWindow.ThisWeek / NextWeek as a whole
// text (ignoring case), never unticks, then recounts. Used after the list-only reloaders.
void LoadThisWeeksSelections(Session &session);
void LoadNextWeeksSelections(Session &session);

} // namespace Globals
} // namespace varnolt
