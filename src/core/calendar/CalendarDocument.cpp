#include "core/calendar/CalendarDocument.h"

#include <libical/ical.h>

#include <QList>

namespace varnolt {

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
        if (qstricmp(icalproperty_get_x_name(p), CalendarDocument::MarkerProperty) == 0)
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

// How many components of each name the text opens: each content line (unfolded) named BEGIN
// opens one. Names are compared in capitals, as libical does. One walk over the text with one
// reused line buffer: a calendar of 100,000 entries has near a million lines.
QMap<QByteArray, int> componentsInText(const QByteArray &text)
{
    QMap<QByteArray, int> counts;
    QByteArray line;
    const auto count = [&] {
        qsizetype nameEnd = 0;
        while (nameEnd < line.size() && line[nameEnd] != ':' && line[nameEnd] != ';')
            ++nameEnd;
        if (nameEnd != 5 || qstrnicmp(line.constData(), "BEGIN", 5) != 0)
            return;
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0)
            ++counts[line.mid(colon + 1).trimmed().toUpper()];
    };
    const char *const data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = size;
        qsizetype pieceEnd = end;
        if (pieceEnd > start && data[pieceEnd - 1] == '\r')
            --pieceEnd;
        if (pieceEnd > start && (data[start] == ' ' || data[start] == '\t')) {
            line.append(data + start + 1, pieceEnd - start - 1);
        } else {
            count();
            line.resize(0); // keeps the buffer
            line.append(data + start, pieceEnd - start);
        }
        start = end + 1;
    }
    count();
    return counts;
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
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };

    // A copy of its own: bytes may be raw data without the final NUL that libical reads to.
    QByteArray text(bytes.constData(), bytes.size());
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.trimmed().isEmpty()) {
        *this = CalendarDocument();
        return true;
    }
    if (text.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));

    std::unique_ptr<icalcomponent, Free> parsed(icalparser_parse_string(text.constData()));
    if (!parsed)
        return fail(QStringLiteral("It is not a calendar file, or it is incomplete."));
    if (icalcomponent_isa(parsed.get()) == ICAL_XROOT_COMPONENT)
        return fail(QStringLiteral("It holds more than one calendar."));
    if (icalcomponent_isa(parsed.get()) != ICAL_VCALENDAR_COMPONENT)
        return fail(QStringLiteral("It is not a calendar file."));
    if (icalcomponent_count_errors(parsed.get()) > 0) {
        return fail(QStringLiteral("Part of it cannot be read (%1).").arg(firstError(parsed.get())));
    }
    // libical drops what it does not know (X- and unknown components, VLOCATION,
    // PARTICIPANT) without an error, so the rewrite is compared with the file. A file that
    // libical writes back as it was (as it finds the program's own writing) keeps everything.
    const QByteArray rewrite = asText(parsed.get());
    const bool rewritesAsRead = rewrite == text;
    const QMap<QByteArray, int> read = rewritesAsRead ? QMap<QByteArray, int>() : componentsInText(text);
    const QMap<QByteArray, int> kept = rewritesAsRead ? QMap<QByteArray, int>() : componentsInText(rewrite);
    // A file libical tidies must also read back as tidied, or no export into it could pass
    // its check.
    if (!rewritesAsRead) {
        std::unique_ptr<icalcomponent, Free> again(icalparser_parse_string(rewrite.constData()));
        if (!again || icalcomponent_isa(again.get()) != ICAL_VCALENDAR_COMPONENT)
            return fail(QStringLiteral("Part of it cannot be read back as it would be written."));
        if (icalcomponent_count_errors(again.get()) > 0) {
            return fail(QStringLiteral("Part of it cannot be read back as it would be written (%1).")
                            .arg(firstError(again.get())));
        }
    }
    if (read != kept) {
        QByteArray lost;
        for (auto it = read.cbegin(); it != read.cend() && lost.isEmpty(); ++it) {
            if (kept.value(it.key()) != it.value())
                lost = it.key();
        }
        if (lost.isEmpty())
            lost = kept.firstKey();
        return fail(QStringLiteral("Part of it cannot be kept (a %1 block).")
                        .arg(QString::fromUtf8(lost.left(40)).simplified()));
    }
    m_calendar = std::move(parsed);
    m_text.clear();
    m_children = {};
    m_slices.clear();
    if (rewritesAsRead)
        sliceText(rewrite);
    return true;
}

bool CalendarDocument::sliceText(const QByteArray &text)
{
    // libical writes a component as its BEGIN line, its properties, its components and its
    // END line; a line that starts with a blank continues a folded one. So the calendar's
    // top-level components are the blocks at depth 2, one after the other, in the order of
    // the calendar's list.
    icalcomponent *const calendar = m_calendar.get();
    icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
    QHash<const void *, Slice> slices;
    Slice children{-1, -1};
    qsizetype blockBegin = -1;
    int depth = 0;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        const QByteArrayView line(text.constData() + start, end - start);
        if (line.startsWith("BEGIN:")) {
            if (++depth == 2)
                blockBegin = start;
        } else if (line.startsWith("END:")) {
            if (depth == 2) {
                const QByteArrayView begin(text.constData() + blockBegin, end - blockBegin);
                const QByteArray name = componentName(child ? child : calendar);
                if (!child || (children.end >= 0 && children.end != blockBegin)
                    || !begin.startsWith("BEGIN:" + name + "\r\n"))
                    return false;
                slices.insert(child, {blockBegin, end});
                if (children.begin < 0)
                    children.begin = blockBegin;
                children.end = end;
                child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT);
            } else if (depth == 1 && children.begin < 0) {
                children = {start, start}; // a calendar without components
            }
            --depth;
        }
        start = end;
    }
    if (child || depth != 0 || children.begin < 0)
        return false;
    m_text = text;
    m_children = children;
    m_slices = std::move(slices);
    return true;
}

int CalendarDocument::removeEntries(const QDate &date)
{
    // libical finds the child it removes by walking the calendar's list from the head, so
    // removing a date's entries one by one takes entries x components steps. Instead the
    // children turn once through the list: each is taken off the head and put back at the
    // tail unless it is one of the date's entries, which keeps the order. VTIMEZONEs stay
    // where they are: libical keeps them at the head (adding one puts it first), so the
    // next child to take is always found right after them.
    icalcomponent *const calendar = m_calendar.get();
    QList<std::pair<icalcomponent *, bool>> children;
    bool any = false;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(child) == ICAL_VTIMEZONE_COMPONENT)
            continue;
        const bool remove = isEntryOn(child, date);
        children.append({child, remove});
        any = any || remove;
    }
    if (!any)
        return 0;
    int removed = 0;
    for (const auto &[child, remove] : std::as_const(children)) {
        icalcomponent_remove_component(calendar, child);
        if (remove) {
            m_slices.remove(child); // before its address can come back for a new entry
            icalcomponent_free(child);
            ++removed;
        } else {
            icalcomponent_add_component(calendar, child);
        }
    }
    return removed;
}

QString CalendarDocument::cleanTitle(const QString &title)
{
    QString clean;
    clean.reserve(title.size());
    for (QChar c : title) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean += c;
    }
    return clean;
}

int CalendarDocument::addEntries(const CalendarEntries &entries, const QDateTime &stamp)
{
    const QDateTime utc = stamp.toUTC();
    icaltimetype dtstamp = icaltime_null_time();
    dtstamp.year = utc.date().year();
    dtstamp.month = utc.date().month();
    dtstamp.day = utc.date().day();
    dtstamp.hour = utc.time().hour();
    dtstamp.minute = utc.time().minute();
    dtstamp.second = utc.time().second();
    dtstamp.zone = icaltimezone_get_utc_timezone();

    int added = 0;
    for (const CalendarEntry &entry : entries) {
        const QString title = cleanTitle(entry.title);
        if (title.trimmed().isEmpty())
            continue;
        icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(entry.uid.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(entry.date)));
        icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(entry.date.addDays(1))));
        icalcomponent_add_property(event, icalproperty_new_summary(title.toUtf8().constData()));
        // A release day is not a busy day.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_property(event, xProperty(MarkerProperty, "TRUE"));
        icalcomponent_add_component(m_calendar.get(), event);
        ++added;
    }
    return added;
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

QByteArray CalendarDocument::toBytes() const
{
    return asText(m_calendar.get());
}

bool CalendarDocument::checkedBytes(const QDate &date, int entries, QByteArray *bytes, QString *why) const
{
    QString reason;
    const auto fail = [&] {
        if (why)
            *why = reason;
        return false;
    };
    icalcomponent *const calendar = m_calendar.get();

    if (m_text.isEmpty()) {
        const QByteArray text = toBytes();
        CalendarDocument written;
        if (!written.parse(text, &reason) || written.otherComponents() != otherComponents()
            || written.entryCount(date) != entries)
            return fail();
        *bytes = text;
        return true;
    }

    // The text of the components kept from the file is the file's, which libical read
    // without an error and writes back the same; a component parses the same whatever
    // stands beside it. So only what was added since is written here and read back.
    QByteArray text;
    text.reserve(m_text.size());
    text.append(m_text.constData(), m_children.begin);
    QByteArray added;
    int keptEntries = 0;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const auto slice = m_slices.constFind(child);
        if (slice != m_slices.cend()) {
            text.append(m_text.constData() + slice->begin, slice->end - slice->begin);
            if (isEntryOn(child, date))
                ++keptEntries;
        } else {
            const QByteArray component = asText(child);
            text += component;
            added += component;
        }
    }
    text.append(m_text.constData() + m_children.end, m_text.size() - m_children.end);

    int addedEntries = 0;
    if (!added.isEmpty()) {
        CalendarDocument check;
        const QMap<QByteArray, int> calendarAlone{{QByteArrayLiteral("VCALENDAR"), 1}};
        if (!check.parse("BEGIN:VCALENDAR\r\n" + added + "END:VCALENDAR\r\n", &reason)
            || check.otherComponents() != calendarAlone)
            return fail();
        addedEntries = check.entryCount(date);
    }
    if (keptEntries + addedEntries != entries)
        return fail();
    *bytes = text;
    return true;
}

} // namespace varnolt
