#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace varnolt {

// Where the parts of an iCalendar file lie, read from its content lines without libical
// (RFC 5545: LF or CRLF ends a line, a line that starts with a blank or a tab continues the
// one before). The export keeps everything of a file as written but the program's entries
// of a date, so it needs no more than this of the file's shape; libical reads the parts.
struct CalendarLayout
{
    // libical's reading of a content line takes time that grows with the square of its
    // length (a 10 MB line: seconds); no calendar data a person writes comes near this.
    static constexpr qsizetype MaxLineBytes = 256 * 1024;
    // How deep blocks may nest, the calendar counted: RFC 5545 data needs three (a calendar,
    // an event, its alarm). libical reads and frees nested blocks by recursion, and a file
    // nested some hundred thousand deep overflows the stack.
    static constexpr int MaxDepth = 20;

    struct Range
    {
        qsizetype begin = 0;
        qsizetype end = 0;

        friend bool operator==(const Range &, const Range &) = default;
    };

    // The calendar's components (events, to-dos, time zones, ...), each from its BEGIN line
    // to the end of its END line, in file order.
    QList<Range> components;
    // The calendar's own content lines (VERSION, PRODID, ...), as written with their line
    // ends, wherever they stand between its components.
    QByteArray ownLines;
    // Where the calendar's END line begins: what is added goes here.
    qsizetype closing = 0;

    // Whether every content line of text, its continuations joined, is at most MaxLineBytes
    // long. Otherwise *why names the first longer one by its line number in the file.
    static bool checkLength(QByteArrayView text, QString *why = nullptr);

    // Reads text (a byte order mark first is skipped; lines outside the calendar are left
    // alone, as readers do). Returns false, with *why set to a sentence for the user about
    // the file, when it holds no calendar, more than one, a component outside it, a BEGIN
    // or END line that does not name one component as "BEGIN:NAME" (libical reads one with a
    // blank before the colon as a BEGIN or END line too), an END line for another component
    // than the one open, blocks nested deeper than MaxDepth, or a component that is never
    // closed.
    static bool read(QByteArrayView text, CalendarLayout *layout, QString *why = nullptr);
};

} // namespace varnolt
