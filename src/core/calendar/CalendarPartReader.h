#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace varnolt {

// libical's reading of one part of a calendar file, alone and inside a calendar of its own:
// a part reads the same whatever stands beside it, and libical reads many small texts much
// faster than one large one. Each part must read without an error, as libical would find none
// in the whole file; *error is then a sentence for the user about the file ("Part of it cannot
// be read (...)."). Parts must hold no NUL (libical reads to the first).
namespace CalendarPartReader {

// Reads the text of one component of a calendar file (its BEGIN line to its END line). Returns
// false, with *error set, when libical finds an error in it or reads more than one component
// from it. Else *entryOnDate tells whether it is one of the program's entries (a VEVENT marked
// X-VARNOLT-PULL-LIST) starting on date; a component that libical does not know (an X- block)
// reads as no entry.
bool readComponent(QByteArrayView component, const QDate &date, bool *entryOnDate,
                   QString *error = nullptr);

// Reads a calendar's own content lines (VERSION, PRODID, ...) alone: false, with *error set,
// when libical finds an error in them or a component among them.
bool readOwnLines(QByteArrayView lines, QString *error = nullptr);

} // namespace CalendarPartReader
} // namespace varnolt
