#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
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

    // toBytes(), checked to read back whole: it parses, holds every component that
    // otherComponents() counts and exactly `entries` of the program's entries on date.
    // Returns false, with *why set when the check found a reason, when it does not.
    // Linear in the calendar's size: when the file read was exactly libical's own writing of
    // it, the components kept from it are taken as read (their text, and that it parses, are
    // known) and only what was added since is written and read back; otherwise the whole
    // text is read back and compared.
    bool checkedBytes(const QDate &date, int entries, QByteArray *bytes, QString *why = nullptr) const;

    // A date's entries replaced straight in a file's text, without reading the whole file
    // into libical.
    struct Replacement
    {
        QByteArray bytes; // the new file
        int removed = 0;
        int added = 0;
    };
    // For a file laid out exactly as libical writes this program's calendar, gives the bytes
    // that parse(), removeEntries(date), addEntries(entries, stamp) and checkedBytes() give,
    // byte for byte: the kept components are copied as they are and only the new entries
    // are written and read back by libical. Returns false, with *out unchanged, whenever it
    // is not sure of that (any other layout, anything it does not read itself, a check that
    // fails); the caller then takes the way through libical, which says why.
    static bool replaceInText(const QByteArray &text, const QDate &date, const CalendarEntries &entries,
                              const QDateTime &stamp, Replacement *out);

private:
    // Where each component kept from the file read lies in m_text.
    struct Slice
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    bool sliceText(const QByteArray &text);

    struct Free
    {
        void operator()(icalcomponent_impl *component) const;
    };
    std::unique_ptr<icalcomponent_impl, Free> m_calendar;
    // Set only when the file read was exactly libical's writing of it: that text, where the
    // calendar's components begin and end in it, and each top-level component's own text.
    QByteArray m_text;
    Slice m_children;
    QHash<const void *, Slice> m_slices;
};

} // namespace varnolt
