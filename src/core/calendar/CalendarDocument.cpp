#include "core/calendar/CalendarDocument.h"

#include "core/calendar/CalendarLayout.h"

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

// The reading of a file as libical writes this program's calendar, one content line at a
// time. Each line ends in CRLF; a line that starts with a blank continues the one before.
class LineReader
{
public:
    explicit LineReader(QByteArrayView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype pos() const { return m_pos; }

    // The next content line with its continuations: where it begins and ends (after its last
    // CRLF) and the end of its first physical line (before the CR). False at a line without
    // CRLF or a bare CR, which libical would not write.
    bool next(qsizetype *begin, qsizetype *firstEnd, qsizetype *end)
    {
        *begin = m_pos;
        bool first = true;
        do {
            const qsizetype newline = m_text.indexOf('\n', m_pos);
            if (newline <= m_pos || m_text[newline - 1] != '\r')
                return false;
            const QByteArrayView piece = m_text.sliced(m_pos, newline - 1 - m_pos);
            if (piece.contains('\r'))
                return false;
            if (first)
                *firstEnd = newline - 1;
            first = false;
            m_pos = newline + 1;
        } while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'));
        *end = m_pos;
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// libical's folding of a content line: pieces of at most 74 octets, each after the first
// on a line of its own that starts with a blank; a piece ends after the last ';', ':' or
// blank before its 74th octet, else before the last character that starts in its first 74
// octets (never inside a UTF-8 sequence), else at 74 octets.
void appendFolded(QByteArray &out, QByteArrayView line)
{
    constexpr qsizetype Max = 75;
    const char *start = line.data();
    qsizetype left = line.size();
    bool first = true;
    while (left > 0) {
        qsizetype piece = 0;
        if (left < Max) {
            piece = left;
        } else {
            for (qsizetype pos = Max - 2; pos > 0 && piece == 0; --pos) {
                if (start[pos] == ';' || start[pos] == ':' || start[pos] == ' ')
                    piece = pos + 1;
            }
            for (qsizetype pos = Max - 1; pos > 0 && piece == 0; --pos) {
                const auto c = uchar(start[pos]);
                if ((c & 0x80) == 0 || (c & 0xC0) == 0xC0)
                    piece = pos;
            }
            if (piece == 0)
                piece = Max - 1;
        }
        if (!first)
            out += "\r\n ";
        first = false;
        out.append(start, piece);
        start += piece;
        left -= piece;
    }
    out += "\r\n";
}

// A text value exactly as libical writes one: valid UTF-8, not empty, no control
// characters, and every ',', ';' and '\' escaped with a '\'. A newline (written "\n") never
// comes from the program; such a value is left to libical.
bool isWrittenText(QByteArrayView value)
{
    if (value.isEmpty() || !value.isValidUtf8())
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const auto c = uchar(value[i]);
        if (c < 0x20 || c == 0x7F || c == ',' || c == ';')
            return false;
        if (c == '\\') {
            if (++i == value.size())
                return false;
            const char escaped = value[i];
            if (escaped != '\\' && escaped != ',' && escaped != ';')
                return false;
        }
    }
    return true;
}

int digits(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYYMMDD" at from, a valid date of four-digit years.
QDate dateAt(QByteArrayView text, qsizetype from)
{
    const int year = digits(text, from, 4);
    const int month = digits(text, from + 4, 2);
    const int day = digits(text, from + 6, 2);
    if (year < 1000 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

// Whether component (a top-level block of the file, BEGIN to END with CRLFs) is one of the
// program's entries exactly as addEntries() has libical write it; sets *date to its start.
// The lines and their order are fixed; the uid and title are text values folded as libical
// folds them, so libical reads the block without an error and writes it back the same.
bool isWrittenEntry(QByteArrayView component, QDate *date, QByteArray &buffer)
{
    LineReader reader(component);
    qsizetype begin = 0;
    qsizetype firstEnd = 0;
    qsizetype end = 0;
    // A line of its own, not folded, exactly as given.
    const auto fixed = [&](QByteArrayView expected) {
        return reader.next(&begin, &firstEnd, &end) && end == firstEnd + 2
               && component.sliced(begin, firstEnd - begin) == expected;
    };
    // A line named by prefix ("UID:") and a fixed-length value in the given form.
    const auto shaped = [&](QByteArrayView prefix, qsizetype length, QByteArrayView *value) {
        if (!reader.next(&begin, &firstEnd, &end) || end != firstEnd + 2
            || firstEnd - begin != prefix.size() + length
            || !component.sliced(begin).startsWith(prefix))
            return false;
        *value = component.sliced(begin + prefix.size(), length);
        return true;
    };
    const auto text = [&](QByteArrayView prefix) {
        if (!reader.next(&begin, &firstEnd, &end) || !component.sliced(begin).startsWith(prefix))
            return false;
        buffer.resize(0);
        // Unfolded: each continuation without its CRLF and leading blank.
        for (qsizetype pos = begin; pos < end;) {
            const qsizetype newline = component.indexOf('\n', pos);
            const qsizetype from = pos == begin ? pos : pos + 1;
            buffer.append(component.data() + from, newline - 1 - from);
            pos = newline + 1;
        }
        if (!isWrittenText(QByteArrayView(buffer).sliced(prefix.size())))
            return false;
        // Folded after itself in the same buffer: room for the worst fold first, so that the
        // text being read is never moved by the append.
        const qsizetype unfolded = buffer.size();
        buffer.reserve(unfolded * 5 + 8);
        appendFolded(buffer, QByteArrayView(buffer.constData(), unfolded));
        return QByteArrayView(buffer).sliced(unfolded) == component.sliced(begin, end - begin);
    };

    QByteArrayView stamp;
    QByteArrayView start;
    QByteArrayView finish;
    if (!fixed("BEGIN:VEVENT") || !text("UID:") || !shaped("DTSTAMP:", 16, &stamp)
        || !shaped("DTSTART;VALUE=DATE:", 8, &start) || !shaped("DTEND;VALUE=DATE:", 8, &finish)
        || !text("SUMMARY:") || !fixed("TRANSP:TRANSPARENT") || !fixed("X-VARNOLT-PULL-LIST:TRUE")
        || !fixed("END:VEVENT") || !reader.atEnd())
        return false;

    // DTSTAMP "YYYYMMDDTHHMMSSZ", in UTC.
    const QDate stampDate = dateAt(stamp, 0);
    const int hour = digits(stamp, 9, 2);
    const int minute = digits(stamp, 11, 2);
    const int second = digits(stamp, 13, 2);
    if (!stampDate.isValid() || stamp[8] != 'T' || stamp[15] != 'Z' || hour < 0 || hour > 23
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const QDate first = dateAt(start, 0);
    const QDate next = dateAt(finish, 0);
    if (!first.isValid() || next != first.addDays(1))
        return false;
    *date = first;
    return true;
}

// A BEGIN or END line: its name, upper case as libical writes it. Any other spelling of a
// BEGIN or END line (lower case, parameters, folded) is not one libical wrote.
enum class Bound { None, Begin, End, Odd };

Bound boundOf(QByteArrayView line, bool folded, QByteArrayView *name)
{
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != ':' && line[nameEnd] != ';')
        ++nameEnd;
    const QByteArrayView word = line.first(nameEnd);
    const bool begin = word.compare("BEGIN", Qt::CaseInsensitive) == 0;
    if (!begin && word.compare("END", Qt::CaseInsensitive) != 0)
        return Bound::None;
    if (folded || nameEnd == line.size() || line[nameEnd] != ':' || word != (begin ? "BEGIN" : "END"))
        return Bound::Odd;
    *name = line.sliced(nameEnd + 1);
    if (name->isEmpty())
        return Bound::Odd;
    for (const char c : *name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return Bound::Odd;
    }
    return begin ? Bound::Begin : Bound::End;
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
    if (!CalendarLayout::checkLength(text, error))
        return false;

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

bool CalendarDocument::replaceInText(const QByteArray &text, const QDate &date,
                                     const CalendarEntries &entries, const QDateTime &stamp,
                                     Replacement *out)
{
    setUpLibical();
    constexpr QByteArrayView Opening = "BEGIN:VCALENDAR\r\n";
    constexpr QByteArrayView Closing = "END:VCALENDAR\r\n";
    // A line too long for libical goes the other way, to be refused.
    if (!text.startsWith(Opening) || !text.endsWith(Closing) || !CalendarLayout::checkLength(text))
        return false;

    // The calendar's top-level components, as the lines' nesting gives them.
    struct Child
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool entry = false; // one of the program's entries as libical writes them
        QDate date;
    };
    QList<Child> children;
    QList<QByteArrayView> open;
    qsizetype childrenBegin = -1;
    qsizetype childrenEnd = -1;
    bool entrySeen = false;
    QByteArray buffer;
    LineReader reader(text);
    while (!reader.atEnd()) {
        qsizetype begin = 0;
        qsizetype firstEnd = 0;
        qsizetype end = 0;
        if (!reader.next(&begin, &firstEnd, &end))
            return false;
        QByteArrayView name;
        const QByteArrayView line(text.constData() + begin, firstEnd - begin);
        switch (boundOf(line, end != firstEnd + 2, &name)) {
        case Bound::Odd:
            return false;
        case Bound::None:
            // libical writes a component's properties before its components.
            if (open.isEmpty() || (open.size() == 1 && childrenBegin >= 0))
                return false;
            break;
        case Bound::Begin:
            if (open.isEmpty() != (begin == 0))
                return false;
            open.append(name);
            if (open.size() == 2) {
                if (childrenBegin < 0)
                    childrenBegin = begin;
                // libical keeps time zones ahead of the other components.
                if (entrySeen && name == "VTIMEZONE")
                    return false;
                children.append(Child{begin, 0, false, {}});
            }
            break;
        case Bound::End:
            if (open.isEmpty() || open.last() != name)
                return false;
            open.removeLast();
            if (open.size() == 1) {
                Child &child = children.last();
                child.end = end;
                child.entry = isWrittenEntry(QByteArrayView(text).sliced(child.begin, end - child.begin),
                                             &child.date, buffer);
                entrySeen = entrySeen || child.entry;
            } else if (open.isEmpty()) {
                if (end != text.size())
                    return false;
                childrenEnd = begin;
            }
            break;
        }
    }
    if (!open.isEmpty() || childrenEnd < 0)
        return false;
    if (childrenBegin < 0)
        childrenBegin = childrenEnd;

    // Everything but the entries goes through libical as before: it must read without an
    // error and be written back as it is, and hold none of the date's entries in another form.
    QByteArray rest;
    rest.append(text.constData(), childrenBegin);
    for (const Child &child : std::as_const(children)) {
        if (!child.entry)
            rest.append(text.constData() + child.begin, child.end - child.begin);
    }
    rest.append(text.constData() + childrenEnd, text.size() - childrenEnd);
    CalendarDocument others;
    if (!others.parse(rest) || others.m_text.isEmpty() || others.entryCount(date) != 0)
        return false;

    // The new entries, written by libical and read back as checkedBytes() does.
    CalendarDocument made;
    const int added = made.addEntries(entries, stamp);
    QByteArray addedText;
    for (icalcomponent *child = icalcomponent_get_first_component(made.m_calendar.get(), ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(made.m_calendar.get(), ICAL_ANY_COMPONENT))
        addedText += asText(child);
    if (!addedText.isEmpty()) {
        CalendarDocument check;
        const QMap<QByteArray, int> calendarAlone{{QByteArrayLiteral("VCALENDAR"), 1}};
        if (!check.parse(Opening.toByteArray() + addedText + Closing.toByteArray())
            || check.otherComponents() != calendarAlone || check.entryCount(date) != added)
            return false;
    }

    Replacement result;
    result.added = added;
    QByteArray &bytes = result.bytes;
    bytes.reserve(text.size() + addedText.size());
    bytes.append(text.constData(), childrenBegin);
    for (const Child &child : std::as_const(children)) {
        if (child.entry && child.date == date)
            ++result.removed;
        else
            bytes.append(text.constData() + child.begin, child.end - child.begin);
    }
    bytes += addedText;
    bytes.append(text.constData() + childrenEnd, text.size() - childrenEnd);
    *out = std::move(result);
    return true;
}

} // namespace varnolt
