#include "core/calendar/CalendarPartReader.h"

#include "core/calendar/CalendarEntryText.h"

#include <libical/ical.h>

#include <QByteArray>

#include <memory>

namespace varnolt {
namespace CalendarPartReader {

namespace {

void setUpLibical()
{
    // Once per process: never abort on a library error, and keep parameters that libical
    // does not know (a newer client's) as they are, so they are no error. An unknown
    // property name stays one.
    static const bool done = [] {
        icalerror_set_errors_are_fatal(0);
        ical_set_unknown_token_handling_setting(ICAL_ASSUME_IANA_TOKEN);
        return true;
    }();
    (void)done;
}

bool hasMarker(icalcomponent *event)
{
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), CalendarEntryText::MarkerProperty) == 0)
            return true;
    }
    return false;
}

bool startsOn(icalcomponent *event, const QDate &date)
{
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!start)
        return false;
    const icaltimetype t = icalproperty_get_dtstart(start);
    return t.year == date.year() && t.month == date.month() && t.day == date.day();
}

QString componentName(icalcomponent *component)
{
    const char *name = icalcomponent_kind_to_string(icalcomponent_isa(component));
    return name ? QString::fromUtf8(name) : QStringLiteral("?");
}

// The text of the first error libical recorded while reading, anywhere in the tree.
QString firstError(icalcomponent *component)
{
    if (icalproperty *error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return QString::fromUtf8(icalproperty_get_xlicerror(error)).simplified();
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        const QString text = firstError(child);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

struct FreeComponent
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

// libical's reading of lines inside a calendar of their own: that calendar, read without an
// error, or nothing with *error set.
Component readInCalendar(QByteArrayView lines, QString *error)
{
    setUpLibical();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return Component();
    };
    if (lines.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));
    QByteArray text = "BEGIN:VCALENDAR\r\n";
    text.reserve(lines.size() + 40);
    text.append(lines);
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        text += "\r\n";
    text += "END:VCALENDAR\r\n";

    Component parsed(icalparser_parse_string(text.constData()));
    if (!parsed)
        return fail(QStringLiteral("It is not a calendar file, or it is incomplete."));
    if (icalcomponent_isa(parsed.get()) == ICAL_XROOT_COMPONENT)
        return fail(QStringLiteral("It holds more than one calendar."));
    if (icalcomponent_isa(parsed.get()) != ICAL_VCALENDAR_COMPONENT)
        return fail(QStringLiteral("It is not a calendar file."));
    if (icalcomponent_count_errors(parsed.get()) > 0)
        return fail(QStringLiteral("Part of it cannot be read (%1).").arg(firstError(parsed.get())));
    return parsed;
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
    if (read && icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        if (error)
            *error = oneBlockTooMany(read);
        return false;
    }
    *entryOnDate = read && icalcomponent_isa(read) == ICAL_VEVENT_COMPONENT && hasMarker(read)
                   && startsOn(read, date);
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
