#include "core/calendar/CalendarTextReplace.h"

#include "core/calendar/CalendarDocument.h"
#include "core/calendar/CalendarLayout.h"

#include <QList>

namespace varnolt {

namespace {

// The reading of a component as libical writes the program's entries, one content line at
// a time. Each line ends in CRLF; a line that starts with a blank continues the one before.
class LineReader
{
public:
    explicit LineReader(QByteArrayView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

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

// A text value exactly as libical writes one and reads back: valid UTF-8, not empty, no
// control characters, no blank at either end (libical trims them), and every ',', ';' and
// '\' escaped with a '\'. A newline (written "\n") never comes from the program; such a
// value is left to libical.
bool isWrittenText(QByteArrayView value)
{
    if (value.isEmpty() || !value.isValidUtf8() || value.front() == ' ' || value.back() == ' ')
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
        // A line that libical leaves whole: one line under 75 octets.
        if (end == firstEnd + 2 && firstEnd - begin < 75)
            return isWrittenText(component.sliced(begin + prefix.size(), firstEnd - begin - prefix.size()));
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

// Nothing but blanks, after a byte order mark: a new calendar.
bool isBlank(const QByteArray &text)
{
    QByteArrayView view(text);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return view.trimmed().isEmpty();
}

// What the export takes from a file: where its parts lie, and which components are the
// program's entries of the date.
struct Reading
{
    CalendarLayout layout;
    QList<bool> removed; // by component
};

bool readFile(const QByteArray &text, const QDate &date, Reading *reading, QString *why)
{
    const auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (text.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));
    if (!CalendarLayout::checkLength(text, why) || !CalendarLayout::read(text, &reading->layout, why)
        || !CalendarDocument::readOwnLines(reading->layout.ownLines, why))
        return false;

    // Each component is read alone: it reads the same whatever stands beside it, and libical
    // reads many small texts much faster than one large one.
    QByteArray buffer;
    reading->removed.clear();
    reading->removed.reserve(reading->layout.components.size());
    for (const CalendarLayout::Range &range : std::as_const(reading->layout.components)) {
        const QByteArrayView component = QByteArrayView(text).sliced(range.begin, range.end - range.begin);
        QDate entryDate;
        bool onDate = false;
        if (isWrittenEntry(component, &entryDate, buffer))
            onDate = entryDate == date;
        else if (!CalendarDocument::readComponent(component, date, &onDate, why))
            return false;
        reading->removed.append(onDate);
    }
    return true;
}

// The new entries as libical writes them, one after the other, each checked to read as one
// of the date's entries as the next export reads it: here when laid out as the program's
// entries are (as libical lays them out), else by libical.
bool newEntries(const CalendarEntries &entries, const QDate &date, const QDateTime &stamp, QByteArray *text,
                int *added, QString *why)
{
    QByteArray buffer;
    for (const CalendarEntry &entry : entries) {
        const QByteArray written = CalendarDocument::entryText(entry, stamp);
        if (written.isEmpty())
            continue;
        QDate entryDate;
        bool onDate = false;
        if (isWrittenEntry(written, &entryDate, buffer))
            onDate = entryDate == date;
        else if (!CalendarDocument::readComponent(written, date, &onDate, why))
            return false;
        if (!onDate)
            return false;
        *text += written;
        ++*added;
    }
    return true;
}

} // namespace

CalendarTextReplace::Outcome CalendarTextReplace::replace(const QByteArray &file, const QDate &date,
                                                          const CalendarEntries &entries,
                                                          const QDateTime &stamp, Replacement *out,
                                                          QString *why)
{
    const QByteArray text = isBlank(file) ? CalendarDocument().toBytes() : file;
    Reading reading;
    if (!readFile(text, date, &reading, why))
        return Outcome::Refused;

    Replacement result;
    QByteArray added;
    if (!newEntries(entries, date, stamp, &added, &result.added, why))
        return Outcome::CheckFailed;

    const CalendarLayout &layout = reading.layout;
    QByteArray &bytes = result.bytes;
    bytes.reserve(text.size() + added.size());
    // The program writes no byte order mark, and readers such as python-icalendar refuse one.
    qsizetype kept = 0; // what is copied so far
    while (QByteArrayView(text).sliced(kept).startsWith("\xEF\xBB\xBF"))
        kept += 3;
    for (qsizetype i = 0; i < layout.components.size(); ++i) {
        if (!reading.removed[i])
            continue;
        const CalendarLayout::Range &range = layout.components[i];
        bytes.append(text.constData() + kept, range.begin - kept);
        kept = range.end;
        ++result.removed;
    }
    bytes.append(text.constData() + kept, layout.closing - kept);
    bytes += added;
    bytes.append(text.constData() + layout.closing, text.size() - layout.closing);
    *out = std::move(result);
    return Outcome::Replaced;
}

bool CalendarTextReplace::isReadable(const QByteArray &text, QString *why)
{
    Reading reading;
    return isBlank(text) || readFile(text, QDate(), &reading, why);
}

} // namespace varnolt
