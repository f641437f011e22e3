/*
 * Builds and reads whole iCalendar documents through libical. The constructor starts a named empty
 * calendar, and parse() swaps in one that LibicalReading reads. addEntries() appends all-day
 * VEVENTs that newEntry() makes with the program's marker property, and the counting and writing
 * methods walk the held component tree. A unique_ptr whose deleter calls icalcomponent_free owns
 * the calendar, so each component added to it is freed along with it.
 */
#include "support/calendar/CalendarDocument.h"

#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/LibicalReading.h"

#include <libical/ical.h>

#include <QList>

namespace varnolt::test {

namespace {

using LibicalReading::Component;
using LibicalReading::hasMarker;
using LibicalReading::isEntryOn;

// icalproperty_new_x takes the value and the X- name is set afterwards, so X-WR-CALNAME with
// Varnolt writes as X-WR-CALNAME:Varnolt.
icalproperty *xProperty(const char *name, const char *value)
{
    icalproperty *property = icalproperty_new_x(value);
    icalproperty_set_x_name(property, name);
    return property;
}

icaltimetype dateValue(const QDate &date)
{
    // Starting from libical's null date makes the result date-only, with no time part, which is
    // what all-day DTSTART and DTEND need.
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

QByteArray componentName(icalcomponent *component)
{
    const char *name = icalcomponent_kind_to_string(icalcomponent_isa(component));
    // An unknown kind is counted under "?" so the map never gets a null key.
    return name ? QByteArray(name) : QByteArray("?");
}

void countOthers(icalcomponent *component, QMap<QByteArray, int> &counts)
{
    ++counts[componentName(component)];
    // A child that is one of the program's marked VEVENTs is skipped along with everything it
    // holds. Every other child is counted and descended into, so an alarm inside a foreign event
    // is counted too.
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(child) == ICAL_VEVENT_COMPONENT && hasMarker(child))
            continue;
        countOthers(child, counts);
    }
}

QByteArray asText(icalcomponent *component)
{
    // The _r writer returns a buffer that the caller owns, so its text is copied into the
    // QByteArray before the buffer is freed.
    char *text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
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
    // All-day events end exclusively: an entry on day D gets DTEND D+1.
    icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(entry.date.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(title.toUtf8().constData()));
    // A release day is not a busy day.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_property(event, xProperty(CalendarEntryText::MarkerProperty, "TRUE"));
    return event;
}

icaltimetype utcTime(const QDateTime &stamp)
{
    // The stamp is converted to UTC and tagged with libical's UTC zone, so DTSTAMP is written with
    // a trailing Z whatever the stamp's own zone. Milliseconds are dropped.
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
    LibicalReading::setUp();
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
    LibicalReading::setUp();
    // A copy of its own: bytes may be raw data without the final NUL that libical reads to.
    QByteArray text(bytes.constData(), bytes.size());
    // The byte order mark is removed before the blank check, so bytes holding only a mark and
    // whitespace also give a new empty calendar.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.trimmed().isEmpty()) {
        *this = CalendarDocument();
        return true;
    }
    Component parsed = LibicalReading::readCalendar(text, error);
    // On failure the method returns before m_calendar is touched, which is what leaves *this
    // unchanged.
    if (!parsed)
        return false;
    m_calendar.reset(parsed.release());
    return true;
}

int CalendarDocument::addEntries(const CalendarEntries &entries, const QDateTime &stamp)
{
    // One stamp is computed for the whole batch, so every entry added by one call carries the same
    // DTSTAMP.
    const icaltimetype dtstamp = utcTime(stamp);
    int added = 0;
    for (const CalendarEntry &entry : entries) {
        // An entry whose cleaned title is empty is skipped and not counted. The calendar takes
        // ownership of each event added to it.
        if (icalcomponent *event = newEntry(entry, dtstamp)) {
            icalcomponent_add_component(m_calendar.get(), event);
            ++added;
        }
    }
    return added;
}

QByteArray CalendarDocument::entryText(const CalendarEntry &entry, const QDateTime &stamp)
{
    LibicalReading::setUp();
    // The lone event belongs to no calendar, so Component frees it once it has been written. A
    // null event gives empty bytes.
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
    // Only the calendar's direct VEVENT children are checked, and isEntryOn decides which of them
    // count for the date.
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
    // The first part joins the calendar's own properties, each as libical writes it with its line
    // ending. Each component then follows as a part of its own.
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
