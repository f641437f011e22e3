#pragma once

#include <QByteArrayView>
#include <QString>

namespace varnolt {

// The shape of an iCalendar file's text, read without libical (RFC 5545: LF or CRLF ends a
// line, a line that starts with a blank or a tab continues the one before).
struct CalendarLayout
{
    // libical's reading of a content line takes time that grows with the square of its
    // length (a 10 MB line: seconds); no calendar data a person writes comes near this.
    static constexpr qsizetype MaxLineBytes = 256 * 1024;

    // Whether every content line of text, its continuations joined, is at most MaxLineBytes
    // long. Otherwise *why names the first longer one by its line number in the file.
    static bool checkLength(QByteArrayView text, QString *why = nullptr);
};

} // namespace varnolt
