#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <stop_token>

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
        Stopped,  // stop was requested before the file was read through; *out is untouched
    };

    // What libical is given to read in one export, which its time and memory follow: each
    // part (a component, or the calendar's own lines together) and all of them. Short lines
    // cost it the most: 512 KB of them take it 0.15-0.4 s and 37 MB, 8 MB about 1.6 s
    // (bench/README.md, "Calendar export at the size cap"); a stop waits for one part. The
    // program's entries as it writes them are not given to libical.
    static constexpr qsizetype MaxPartBytes = 512 * 1024;
    static constexpr qsizetype MaxLibicalBytes = 8 * 1024 * 1024;

    // Replaces the program's entries on date in a calendar file's text (empty or blank text:
    // a new calendar) with entries, stamped with stamp. The file must be one calendar
    // (CalendarLayout::read) with no line too long (CalendarLayout::checkLength); libical
    // reads each of its parts once and alone (the calendar's own lines and each component,
    // which must read without an error), except the program's entries exactly as libical
    // writes them, which CalendarEntryText reads; what libical reads must keep within
    // MaxPartBytes and MaxLibicalBytes, measured before it reads any. The date's entries go in
    // either form. New entries are written by CalendarEntryText, as libical writes them. stop
    // is heard before each part is read, so a stop waits for one part at most.
    static Outcome replace(const QByteArray &text, const QDate &date, const CalendarEntries &entries,
                           const QDateTime &stamp, Replacement *out, QString *why = nullptr,
                           std::stop_token stop = {});

    // Whether replace() would take the file: it reads it the same way, without writing.
    static bool isReadable(const QByteArray &text, QString *why = nullptr);
};

} // namespace varnolt
