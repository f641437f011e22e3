#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>

struct icalcomponent_impl;

namespace varnolt {

// An iCalendar (RFC 5545) calendar held by libical. The program's own entries are all-day
// VEVENTs marked with the property X-VARNOLT-PULL-LIST. libical writes back what it read in
// its own way (it trims values, rewrites numbers, recurrence rules and escapes, drops blocks
// it does not know), so the program never writes other programs' content through it: the
// export keeps a file's text (CalendarTextReplace) and uses this class to read its parts;
// the program's entries it writes and reads as libical writes them (CalendarEntryText).
class CalendarDocument
{
public:
    static inline const char *const MarkerProperty = "X-VARNOLT-PULL-LIST";

    // A new, empty calendar named "Varnolt".
    CalendarDocument();
    ~CalendarDocument();
    CalendarDocument(CalendarDocument &&) noexcept;
    CalendarDocument &operator=(CalendarDocument &&) noexcept;

    // Reads iCalendar text whole. Empty bytes (or only blanks) give a new, empty calendar.
    // Returns false, with *error set to a sentence for the user about the file ("It is not a
    // calendar file...") and *this unchanged, when the bytes are not exactly one complete
    // calendar that libical reads without any error.
    bool parse(const QByteArray &bytes, QString *error = nullptr);

    // Reads the text of one component of a calendar file alone (its BEGIN line to its END
    // line), as it reads inside the file. Returns false, with *error set as parse() sets it,
    // when libical finds an error in it or reads more than one component from it. Else
    // *entryOnDate tells whether it is one of the program's entries starting on date. A
    // component that libical does not know (an X- block) reads as no entry.
    static bool readComponent(QByteArrayView component, const QDate &date, bool *entryOnDate,
                              QString *error = nullptr);
    // Reads a calendar's own content lines (VERSION, PRODID, ...) alone: false, with *error
    // set as parse() sets it, when libical finds an error in them or a component among them.
    static bool readOwnLines(QByteArrayView lines, QString *error = nullptr);

    // Adds one all-day entry per element, stamped with stamp (DTSTAMP, in UTC); returns how
    // many. Control characters and blanks at either end are dropped from a title (libical
    // would not read them back); a title with nothing left gives no entry (an empty SUMMARY
    // is a file that no reader takes).
    int addEntries(const CalendarEntries &entries,
                   const QDateTime &stamp = QDateTime::currentDateTimeUtc());

    // One entry as addEntries() has libical write it (stamped with stamp), without the
    // calendar around it; empty for a title with nothing left. CalendarEntryText::write()
    // gives the same text without libical.
    static QByteArray entryText(const CalendarEntry &entry, const QDateTime &stamp);

    // How many components of each kind ("VEVENT", "VTODO", ...) the calendar holds at any
    // depth, the calendar itself included, leaving out the program's own entries and what
    // they hold.
    QMap<QByteArray, int> otherComponents() const;
    // The program's own entries whose start date is date.
    int entryCount(const QDate &date) const;

    // The title as it goes into an entry: without control characters and trimmed.
    static QString cleanTitle(const QString &title);

    // The whole calendar as libical writes it (UTF-8, CRLF, lines folded at 75 octets).
    QByteArray toBytes() const;

private:
    struct Free
    {
        void operator()(icalcomponent_impl *component) const;
    };
    std::unique_ptr<icalcomponent_impl, Free> m_calendar;
};

} // namespace varnolt
