#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace varnolt {

// The export's edit of the calendar file, made in its text: the program's entries of a date
// are cut out and the new ones added before the calendar's end, and every other octet of the
// file stays as written. So other programs' content is never rewritten (libical would trim
// values, reorder recurrence rules, rewrite numbers and escapes), and the program's own
// entries, which a calendar of years of weekly exports holds by the ten thousand, are read
// without libical.
class CalendarTextReplace
{
public:
    struct Replacement
    {
        QByteArray bytes; // the new file
        int removed = 0;
        int added = 0;
    };

    enum class Outcome {
        Replaced, // *out holds the new file
        Refused,  // the file cannot be used; *why says why, as a sentence about the file
    };

    // Replaces the program's entries on date in a calendar file's text (empty or blank text:
    // a new calendar) with entries, stamped with stamp. The file must be one calendar
    // (CalendarLayout::read) with no line too long (CalendarLayout::checkLength); libical
    // reads each of its parts once and alone (the calendar's own lines and each component,
    // which must read without an error), except the program's entries exactly as libical
    // writes them, which CalendarEntryText reads. The date's entries go in either form. New
    // entries are written by CalendarEntryText, as libical writes them.
    static Outcome replace(const QByteArray &text, const QDate &date, const CalendarEntries &entries,
                           const QDateTime &stamp, Replacement *out, QString *why = nullptr);

    // Whether replace() would take the file: it reads it the same way, without writing.
    static bool isReadable(const QByteArray &text, QString *why = nullptr);
};

} // namespace varnolt
