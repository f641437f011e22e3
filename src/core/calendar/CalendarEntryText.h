#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

namespace varnolt {

// The program's own entries in the calendar file's text, octet for octet as libical writes
// them: an all-day VEVENT marked X-VARNOLT-PULL-LIST, its lines in libical's order, text
// values escaped and lines folded as libical does, CRLF line ends. libical reads them as its
// own. The export writes and recognises its entries with these two alone: through libical, a
// whole 20,000-item week spent two thirds of its export building and printing the new entries
// (bench/README.md, "The program's entries written without libical").
namespace CalendarEntryText {

inline constexpr char MarkerProperty[] = "X-VARNOLT-PULL-LIST";

// The title as it goes into an entry: without control characters and trimmed (libical would
// not read them back).
QString cleanTitle(const QString &title);

// entry stamped with stamp (DTSTAMP, in UTC); empty for a title with nothing left once
// cleaned, for which libical would write no valid entry (an empty SUMMARY is a file that no
// reader takes). The uid holds no NUL (libical would cut it short there).
QByteArray write(const CalendarEntry &entry, const QDateTime &stamp);

// Whether component (a block from its BEGIN line to the end of its END line) is exactly
// what write() gives for some entry and stamp, found by writing that entry again; then
// *date is its date. The program's entries in any other form are not read here.
bool read(QByteArrayView component, QDate *date);

} // namespace CalendarEntryText
} // namespace varnolt
