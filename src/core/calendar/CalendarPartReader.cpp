/*
 * Wraps one part of a calendar file in a calendar of its own, has LibicalReading parse it, then
 * checks what libical found inside. readComponent() expects zero or one component and asks
 * LibicalReading whether it is an entry on the date. readOwnLines() expects none. Both return
 * false with *error taken from libical's reading or from oneBlockTooMany().
 */
#include "core/calendar/CalendarPartReader.h"

#include "core/calendar/LibicalReading.h"

#include <libical/ical.h>

#include <QByteArray>

namespace varnolt {
namespace CalendarPartReader {

namespace {

using LibicalReading::Component;

// Falls back to "?" when libical has no name for the component's kind.
QString componentName(icalcomponent *component)
{
    const char *name = icalcomponent_kind_to_string(icalcomponent_isa(component));
    return name ? QString::fromUtf8(name) : QStringLiteral("?");
}

// libical's reading of lines inside a calendar of their own: that calendar, read without an
// error, or nothing with *error set.
Component readInCalendar(QByteArrayView lines, QString *error)
{
    QByteArray text = "BEGIN:VCALENDAR\r\n";
    text.reserve(lines.size() + 40);
    text.append(lines);
    // A part whose last line has no line end gets CRLF, so END:VCALENDAR starts a line of its own
    // instead of joining that last line.
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        text += "\r\n";
    text += "END:VCALENDAR\r\n";
    return LibicalReading::readCalendar(text, error);
}

QString oneBlockTooMany(icalcomponent *read)
{
    return QStringLiteral("Part of it cannot be read (a %1 block).").arg(componentName(read));
}

} // namespace

bool readComponent(QByteArrayView component, const QDate &date, bool *entryOnDate, QString *error)
{
    const Component calendar = readInCalendar(component, error);
    if (!calendar)
        return false;
    icalcomponent *const read = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
    // Only the first of several components is named in the error.
    if (read && icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        if (error)
            *error = oneBlockTooMany(read);
        return false;
    }
    *entryOnDate = read && LibicalReading::isEntryOn(read, date);
    return true;
}

bool readOwnLines(QByteArrayView lines, QString *error)
{
    const Component calendar = readInCalendar(lines, error);
    if (!calendar)
        return false;
    if (icalcomponent *read = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        if (error)
            *error = oneBlockTooMany(read);
        return false;
    }
    return true;
}

} // namespace CalendarPartReader
} // namespace varnolt
