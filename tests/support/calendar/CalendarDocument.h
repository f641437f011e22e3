#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>

struct icalcomponent_impl;

namespace varnolt::test {

// A whole iCalendar (RFC 5545) calendar held by libical: the reference the calendar export's
// tests, fuzz targets and benchmarks measure the program against. The program itself edits
// the file's text (CalendarTextReplace) and has libical read one part at a time
// (CalendarPartReader); this reads and writes a file whole, as another program using libical
// would. The program's entries are all-day VEVENTs marked X-VARNOLT-PULL-LIST.
class CalendarDocument
{
public:
    // A new, empty calendar named "Varnolt", as the program starts its file.
    CalendarDocument();
    ~CalendarDocument();
    CalendarDocument(CalendarDocument &&) noexcept;
    CalendarDocument &operator=(CalendarDocument &&) noexcept;

    // Reads iCalendar text whole (a byte order mark first skipped). Empty bytes (or only
    // blanks) give a new, empty calendar. Returns false, with *error set and *this unchanged,
    // when the bytes are not exactly one complete calendar that libical reads without any
    // error.
    bool parse(const QByteArray &bytes, QString *error = nullptr);

    // Adds one all-day entry per element, stamped with stamp (DTSTAMP, in UTC), with its title
    // cleaned (CalendarEntryText::cleanTitle); returns how many. A title with nothing left gives
    // no entry.
    int addEntries(const CalendarEntries &entries,
                   const QDateTime &stamp = QDateTime::currentDateTimeUtc());

    // One entry as addEntries() has libical write it (stamped with stamp), without the
    // calendar around it; empty for a title with nothing left.
    static QByteArray entryText(const CalendarEntry &entry, const QDateTime &stamp);

    // How many components of each kind ("VEVENT", "VTODO", ...) the calendar holds at any
    // depth, the calendar itself included, leaving out the program's own entries and what
    // they hold.
    QMap<QByteArray, int> otherComponents() const;
    // The program's own entries whose start date is date.
    int entryCount(const QDate &date) const;

    // The calendar as libical writes it in parts: first its own properties, then each of its
    // components whole, in order.
    QByteArrayList parts() const;

    // The whole calendar as libical writes it (UTF-8, CRLF, lines folded at 75 octets).
    QByteArray toBytes() const;

private:
    struct Free
    {
        void operator()(icalcomponent_impl *component) const;
    };
    std::unique_ptr<icalcomponent_impl, Free> m_calendar;
};

} // namespace varnolt::test
