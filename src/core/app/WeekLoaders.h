#pragma once

#include <QString>

namespace varnolt {

class Session;
enum class PriceRule;       // core/releases/ShippingList.h
enum class SortHeadingStep; // core/mainwindow/MainWindowState.h

// The week loaders under their own names. Each reads its list file first
// (ReadShippingList): a missing or unreadable file, or one that is no weekly list, changes
// nothing at all (lists, caption, dates, totals, flags and snapshots keep their values), and
// the loader returns false with *error set. The steps are the subsystems' own: the list file (releases), the lists on
// screen (mainwindow), the passes, recount and snapshots (selection).
namespace Globals {

// The first step of every loader: reads the list file at path and, only when it was read and
// is a weekly list (ShippingList::whyNotAWeeklyList), shows it in the eight lists and the
// week caption and copies the caption into PrintWindow.CurrentDate. Otherwise nothing
// changes and *error names the file and the reason.
bool ReadShippingList(Session &session, const QString &path, PriceRule rule, SortHeadingStep step,
                      QString *error = nullptr);

// Derives PrintWindow.FormattedDate and ProperDate from PrintWindow.CurrentDate.
void FormatDate(Session &session);

// Full load of this week ("shipping.txt") / next week ("expected.txt"): read, derive the
// date strings, tick the remembered titles when RememSelectionsCheckValue is "true", run the
// favorites pass when SelectFavsCheckValue is "true", recount, set the week's loaded and
// shown flags, store the week's ticks. The other week's flags are left alone.
bool LoadCurrentData(Session &session, QString *error = nullptr);
bool LoadExpectedData(Session &session, QString *error = nullptr);

// List-only reload of a week loaded before: read, derive the date strings, recount. No
// passes, no flags, no snapshot; the week switch restores the stored ticks next.
bool LoadJustCurrentData(Session &session, QString *error = nullptr);
bool LoadJustExpectedData(Session &session, QString *error = nullptr);

// Shows the archived week named by an archive row (a date such as "2004-05-05"): read with the
// first-character price rule, favorites pass when set, recount, both shown flags cleared
// (the loaded flags stay, so leaving the archive restores either week's stored ticks), the
// archive's ticks kept in PrintWindow.ArchiveWeek, and the pull-list date
// (PrintWindow.FormattedDate) set to the archived week's own date; ProperDate is not touched.
// False (and nothing changed) for a missing or unreadable file or a row name that is no
// plain file name.
bool LoadArchivedData(Session &session, const QString &archiveRow, QString *error = nullptr);

// Start-up: loads this week when "shipping.txt" exists. When it is missing, or cannot be read,
// or is no weekly list, asks for the no-data-files alert (Session::dataFilesUi()) with the
// reason (empty for a missing file); the file is left where it is.
void CheckForData(Session &session);

// After new list files were installed (a weekly update or a download): loads this week in
// full. Next week's list is new as well, so the ticks stored for it belong to the week it
// replaced: nwLoaded is cleared and the next switch to next week loads it in full.
bool LoadNewLists(Session &session, QString *error = nullptr);

// Asks for the download window to fetch both weekly lists anew. The current list files are
// not deleted here: they stay until the download has the new ones in hand, so a cancelled or
// failed download loses nothing.
void ForceUpdateData(Session &session);

} // namespace Globals
} // namespace varnolt
