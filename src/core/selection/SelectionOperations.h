#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

class Session;

// The selection engine's operations: keyword files, the favorites and exclusion passes, the
// recount, the week snapshots and restores, and the remembered selections. Each works on the
// session it is given. Ticks set here are program ticks (ReleaseListModel::setTicks): they
// never reach the lists' user-tick handling.
namespace Globals {

// --- Keyword files and remembered titles -------------------------------------------------

// Reads "Comic Favorites" into PrintWindow.FavoritesList, one row per line as read (nothing
// trimmed, empty lines kept), sorted. A missing or unreadable file leaves the list as it was.
void LoadFavoritesData(Session &session);
// The same for "Comic Exclusions" and PrintWindow.ExclusionsList.
void LoadExclusionsData(Session &session);
// Reads "Temp Data"/"Remembered Selections" into PrintWindow.RememList in file order. A
// missing or unreadable file leaves the list as it was.
void LoadRememData(Session &session);
// At quit: RememList becomes this week's then next week's stored ticks (duplicates kept),
// sorted, and is written to "Remembered Selections", one title per line, replacing the file
// atomically. The ticks of an archived week are not part of it. Returns false, with *error
// set, when the file could not be written; the previous file is then untouched.
bool SaveRememberedSelections(Session &session, QString *error = nullptr);

// --- Passes and recount ------------------------------------------------------------------

// Ticks every row whose title contains a favorites keyword (ignoring case), then unticks
// every row whose title contains an exclusion keyword, then recounts. Never unticks by a
// favorite, never ticks by an exclusion; an exclusion wins over a favorite and a hand tick.
// An empty keyword matches nothing. Stores no week snapshot.
void SelectFavorites(Session &session);
// The exclusion pass alone, then the recount.
void SelectExclusions(Session &session);
// Ticks every row whose title equals a remembered title as a whole (ignoring case); never
// unticks, does not recount.
void SelectRemem(Session &session);

// Rewrites every text the recount owns (the eight count lines, TotalSelected, DetailText and
// the Current Selections list) from the ticks and prices of the eight lists and the tax and
// discount factors, through MainWindowState::setTotals.
void CountSelectedTitles(Session &session);
// The ticked titles of the eight lists, one per ticked row, in title order: the content of
// the Current Selections list.
QStringList GetSelectionsList(Session &session);

// Sets session.tax and session.discount to Val(setting) / 100 + 1 from TaxRateFieldValue and
// DiscountFieldValue. Does not recount.
void GetTaxAndDiscount(Session &session);

// --- Week snapshots and restores ---------------------------------------------------------

// PrintWindow.ThisWeek / NextWeek become the titles of every ticked row of the eight lists
// (one per ticked row, duplicates kept, sorted). While no week is shown (before the first
// load, or while an archived week is shown) the lists hold neither week, so these store
// nothing: an archive visit never overwrites either week's ticks.
void SaveThisWeeksSelections(Session &session);
void SaveNextWeeksSelections(Session &session);
// Stores the ticks of the week on screen by the week flags: this week's when twPressed,
// next week's when nwPressed, else the archived week's (PrintWindow.ArchiveWeek).
void SaveShownWeeksSelections(Session &session);

// Ticks every row whose title equals an entry of PrintWindow.ThisWeek / NextWeek as a whole
// text (ignoring case), never unticks, then recounts. Used after the list-only reloaders.
void LoadThisWeeksSelections(Session &session);
void LoadNextWeeksSelections(Session &session);

// After the user ticked or unticked a row of a publisher list: recount, then store the
// shown week's ticks (SaveShownWeeksSelections).
void ReleaseListCellAction(Session &session);

} // namespace Globals
} // namespace varnolt
