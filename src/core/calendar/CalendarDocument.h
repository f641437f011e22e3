#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>

struct icalcomponent_impl;

namespace varnolt {

// An iCalendar (RFC 5545) calendar held by libical: the program's own entries are all-day
// VEVENTs marked with the property X-VARNOLT-PULL-LIST; every other component and property
// of the calendar is kept as read and written back unchanged.
class CalendarDocument
{
public:
    static inline const char *const MarkerProperty = "X-VARNOLT-PULL-LIST";

    // A new, empty calendar named "Varnolt".
    CalendarDocument();
    ~CalendarDocument();
    CalendarDocument(CalendarDocument &&) noexcept;
    CalendarDocument &operator=(CalendarDocument &&) noexcept;

    // Reads an .ics file's bytes. Empty bytes (or only blanks) give a new, empty calendar.
    // Returns false, with *error set to a sentence for the user about the file ("It is not a
    // calendar file...") and *this unchanged, when the bytes are not exactly one complete
    // calendar that libical reads without any error, or when writing it back would not hold
    // every component of the file (libical drops blocks it does not know, such as X- or
    // VLOCATION blocks, without an error): writing such a file back would lose data.
    bool parse(const QByteArray &bytes, QString *error = nullptr);

    // Removes the program's entries whose start date is date; returns how many. Entries of
    // other programs and of other dates stay.
    int removeEntries(const QDate &date);
    // Adds one all-day entry per element, stamped with stamp (DTSTAMP, in UTC); returns how
    // many. Control characters are dropped from a title; a title with nothing else left
    // gives no entry (an empty SUMMARY is a file that no reader takes).
    int addEntries(const CalendarEntries &entries,
                   const QDateTime &stamp = QDateTime::currentDateTimeUtc());

    // How many components of each kind ("VEVENT", "VTODO", ...) the calendar holds at any
    // depth, the calendar itself included, leaving out the program's own entries and what
    // they hold. A rewrite that keeps everything keeps these counts.
    QMap<QByteArray, int> otherComponents() const;
    // The program's own entries whose start date is date.
    int entryCount(const QDate &date) const;

    // The title as it goes into an entry: without control characters.
    static QString cleanTitle(const QString &title);

    // The whole calendar as iCalendar text (UTF-8, CRLF, lines folded at 75 octets).
    QByteArray toBytes() const;

private:
    struct Free
    {
        void operator()(icalcomponent_impl *component) const;
    };
    std::unique_ptr<icalcomponent_impl, Free> m_calendar;
};

} // namespace varnolt
