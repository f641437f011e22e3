#pragma once

#include "core/releases/Week.h"

#include <QStringList>

namespace varnolt {

class MainWindowState;
class PrintWindow;
class SelectionState;

// Each week's ticks while the program runs, kept in the hidden data window: ThisWeek,
// NextWeek, and ArchiveWeek for an archived week shown. A snapshot is the titles of every
// ticked row of the eight lists, one per ticked row (duplicates kept), in title order.
namespace WeekSnapshots {

// The week's own list of stored ticks (PrintWindow.ThisWeek or NextWeek).
QStringList &stored(PrintWindow &store, Week week);

// SaveThisWeeksSelections / SaveNextWeeksSelections: the ticks on screen become the week's.
// While no week is shown (before the first load, or while an archived week is shown) the
// lists hold neither week, so nothing is stored: an archive visit never overwrites either
// week's ticks.
void storeWeek(Week week, const MainWindowState &main, PrintWindow &store,
               SelectionState &selection);

// SaveShownWeeksSelections: the ticks on screen become those of the week shown by the week
// flags: this week's when twPressed, next week's when nwPressed, else the archived week's.
void storeShown(const MainWindowState &main, PrintWindow &store, SelectionState &selection);

} // namespace WeekSnapshots
} // namespace varnolt
