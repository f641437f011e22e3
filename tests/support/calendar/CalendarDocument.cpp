#include "support/calendar/CalendarDocument.h"

#include "core/calendar/CalendarEntryText.h"

#include <libical/ical.h>

#include <QList>

namespace varnolt::test {

namespace {

void setUpLibical()
{
    // Once per process: never abort on a library error, and keep parameters that libical
    // does not know (a newer client's) instead of dropping them silently, so a foreign
    // calendar written back loses nothing. An unknown property name stays an error, which
    // parse() refuses.
    static const bool done = [] {
        icalerror_set_errors_are_fatal(0);
        ical_set_unknown_token_handling_setting(ICAL_ASSUME_IANA_TOKEN);
        return true;
    }();
    (void)done;
}

icalproperty *xProperty(const char *name, const char *value)
{
    icalproperty *property = icalproperty_new_x(value);
    icalproperty_set_x_name(property, name);
    return property;
}

icaltimetype dateValue(const QDate &date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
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

// One of the program's own entries, starting on date.
bool isEntryOn(icalcomponent *component, const QDate &date)
{
    return icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT && hasMarker(component)
           && startsOn(component, date);
}

QByteArray componentName(icalcomponent *component)
{
    const char *name = icalcomponent_kind_to_string(icalcomponent_isa(component));
    return name ? QByteArray(name) : QByteArray("?");
}

void countOthers(icalcomponent *component, QMap<QByteArray, int> &counts)
{
    ++counts[componentName(component)];
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(child) == ICAL_VEVENT_COMPONENT && hasMarker(child))
            continue;
        countOthers(child, counts);
    }
}

QByteArray asText(icalcomponent *component)
{
    char *text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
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

// libical's reading of text, which must end in a NUL and hold none before: one calendar
// without an error, or nothing with *error set.
Component readCalendar(const QByteArray &text, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return Component();
    };
    if (text.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));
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

// One of the program's entries, or nullptr for a title with nothing left of it.
icalcomponent *newEntry(const CalendarEntry &entry, const icaltimetype &dtstamp)
{
    const QString title = CalendarEntryText::cleanTitle(entry.title);
    if (title.isEmpty())
        return nullptr;
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(entry.uid.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(entry.date)));
    icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(entry.date.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(title.toUtf8().constData()));
    // A release day is not a busy day.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_property(event, xProperty(CalendarEntryText::MarkerProperty, "TRUE"));
    return event;
}

icaltimetype utcTime(const QDateTime &stamp)
{
    const QDateTime utc = stamp.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

} // namespace

void CalendarDocument::Free::operator()(icalcomponent_impl *component) const
{
    icalcomponent_free(component);
}

CalendarDocument::CalendarDocument()
{
    setUpLibical();
    icalcomponent *calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Brackmoor Stuff//Varnolt//EN"));
    icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar, xProperty("X-WR-CALNAME", "Varnolt"));
    m_calendar.reset(calendar);
}

CalendarDocument::~CalendarDocument() = default;
CalendarDocument::CalendarDocument(CalendarDocument &&) noexcept = default;
CalendarDocument &CalendarDocument::operator=(CalendarDocument &&) noexcept = default;

bool CalendarDocument::parse(const QByteArray &bytes, QString *error)
{
    setUpLibical();
    // A copy of its own: bytes may be raw data without the final NUL that libical reads to.
    QByteArray text(bytes.constData(), bytes.size());
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.trimmed().isEmpty()) {
        *this = CalendarDocument();
        return true;
    }
    Component parsed = readCalendar(text, error);
    if (!parsed)
        return false;
    m_calendar.reset(parsed.release());
    return true;
}

int CalendarDocument::addEntries(const CalendarEntries &entries, const QDateTime &stamp)
{
    const icaltimetype dtstamp = utcTime(stamp);
    int added = 0;
    for (const CalendarEntry &entry : entries) {
        if (icalcomponent *event = newEntry(entry, dtstamp)) {
            icalcomponent_add_component(m_calendar.get(), event);
            ++added;
        }
    }
    return added;
}

QByteArray CalendarDocument::entryText(const CalendarEntry &entry, const QDateTime &stamp)
{
    setUpLibical();
    const Component event(newEntry(entry, utcTime(stamp)));
    return event ? asText(event.get()) : QByteArray();
}

QMap<QByteArray, int> CalendarDocument::otherComponents() const
{
    QMap<QByteArray, int> counts;
    countOthers(m_calendar.get(), counts);
    return counts;
}

int CalendarDocument::entryCount(const QDate &date) const
{
    int count = 0;
    for (icalcomponent *event = icalcomponent_get_first_component(m_calendar.get(), ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(m_calendar.get(), ICAL_VEVENT_COMPONENT)) {
        if (isEntryOn(event, date))
            ++count;
    }
    return count;
}

QByteArrayList CalendarDocument::parts() const
{
    icalcomponent *const calendar = m_calendar.get();
    QByteArray own;
    for (icalproperty *p = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY)) {
        char *text = icalproperty_as_ical_string_r(p);
        own += text;
        icalmemory_free_buffer(text);
    }
    QByteArrayList parts{own};
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        parts.append(asText(child));
    return parts;
}

QByteArray CalendarDocument::toBytes() const
{
    return asText(m_calendar.get());
}

} // namespace varnolt::test
