#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

namespace varnolt {

// The program's own entries in the calendar file's text, octet for octet as libical writes
// them (CalendarDocument::entryText): an all-day VEVENT marked X-VARNOLT-PULL-LIST, its
// lines in libical's order, text values escaped and lines folded as libical does, CRLF line
// ends. The export writes and recognises its entries with these two alone: libical takes
// minutes over a calendar of years of weekly exports, and reads these as its own.
namespace CalendarEntryText {

// entry stamped with stamp (DTSTAMP, in UTC); empty for a title with nothing left once
// cleaned (CalendarDocument::cleanTitle), for which libical would write no valid entry. The
// uid holds no NUL (libical would cut it short there).
QByteArray write(const CalendarEntry &entry, const QDateTime &stamp);

// Whether component (a block from its BEGIN line to the end of its END line) is exactly
// what write() gives for some entry and stamp, found by writing that entry again; then
// *date is its date. The program's entries in any other form are not read here.
bool read(QByteArrayView component, QDate *date);

} // namespace CalendarEntryText
} // namespace varnolt
