/*
 * Wraps libical for reading one calendar. setUp() fixes the library's settings once,
 * readCalendar() turns text into one VCALENDAR or into a sentence for the user, and isEntryOn()
 * picks out the program's marked VEVENTs by start date. readCalendar() calls setUp() itself, so
 * callers need not call it first. Components are returned owned by Component, which frees them
 * with icalcomponent_free.
 */
#include "core/calendar/LibicalReading.h"

#include "core/calendar/CalendarEntryText.h"
#include "core/platform/IsolatedText.h"

#include <libical/ical.h>

namespace varnolt::LibicalReading {

namespace {

bool startsOn(icalcomponent *event, const QDate &date)
{
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!start)
        return false;
    // Compares DTSTART's date fields as they were parsed, with no zone conversion, so
    // 20240105T230000Z counts as 5 January.
    const icaltimetype t = icalproperty_get_dtstart(start);
    return t.year == date.year() && t.month == date.month() && t.day == date.day();
}

// The text of the first error libical recorded while reading, anywhere in the tree.
QString firstError(icalcomponent *component)
{
    // The component's own error is checked before its children's, depth first, so an error in the
    // calendar's own lines is reported ahead of one in a component.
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

} // namespace

void FreeComponent::operator()(icalcomponent *component) const
{
    icalcomponent_free(component);
}

void setUp()
{
    // A function-local static is initialised once, even when threads race here, so the settings
    // are set a single time.
    static const bool done = [] {
        icalerror_set_errors_are_fatal(0);
        ical_set_unknown_token_handling_setting(ICAL_ASSUME_IANA_TOKEN);
        return true;
    }();
    (void)done;
}

Component readCalendar(const QByteArray &text, QString *error)
{
    setUp();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return Component();
    };
    // icalparser_parse_string reads up to the first NUL, so a NUL inside the text would silently
    // cut it short.
    if (text.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));
    Component parsed(icalparser_parse_string(text.constData()));
    if (!parsed)
        return fail(QStringLiteral("It is not a calendar file, or it is incomplete."));
    // libical wraps several top-level calendars in an XROOT component.
    if (icalcomponent_isa(parsed.get()) == ICAL_XROOT_COMPONENT)
        return fail(QStringLiteral("It holds more than one calendar."));
    if (icalcomponent_isa(parsed.get()) != ICAL_VCALENDAR_COMPONENT)
        return fail(QStringLiteral("It is not a calendar file."));
    // Only the first recorded error is shown, isolated so its text cannot reorder the sentence
    // around it.
    if (icalcomponent_count_errors(parsed.get()) > 0)
        return fail(
            QStringLiteral("Part of it cannot be read (%1).").arg(isolated(firstError(parsed.get()))));
    return parsed;
}

bool hasMarker(icalcomponent *event)
{
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        // Property names are compared ignoring case, as iCalendar names are case-insensitive.
        if (qstricmp(icalproperty_get_x_name(p), CalendarEntryText::MarkerProperty) == 0)
            return true;
    }
    return false;
}

bool isEntryOn(icalcomponent *component, const QDate &date)
{
    // The cheap type check runs first, so the property walks only happen for VEVENTs.
    return icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT && hasMarker(component)
           && startsOn(component, date);
}

} // namespace varnolt::LibicalReading
