#include "core/calendar/CalendarEntryText.h"

#include "core/platform/TextCut.h"

#include <QStringDecoder>

#include <algorithm>

namespace varnolt {
namespace CalendarEntryText {

namespace {

// A TEXT value as libical writes it: ',', ';' and '\' after a '\', a newline as "\n", and
// BS, FF and CR left out.
void appendEscaped(QByteArray &out, QByteArrayView value)
{
    qsizetype from = 0; // the first octet not yet copied
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != ',' && c != ';' && c != '\\' && c != '\n' && c != '\b' && c != '\f' && c != '\r')
            continue;
        out.append(value.data() + from, i - from);
        from = i + 1;
        if (c == '\n') {
            out += "\\n";
        } else if (c == ',' || c == ';' || c == '\\') {
            out += '\\';
            out += c;
        }
    }
    out.append(value.data() + from, value.size() - from);
}

// A content line, its CRLF included, folded as libical folds it: while 75 octets or more are
// left (the CRLF counted), a piece of at most 74 goes on a line and the rest on the next,
// after a blank. The piece ends after the last ';', ':' or blank among its octets 2 to 74,
// else at the last place within 74 octets between two of its (UTF-8) characters.
// Counting the CRLF folds a line of 73 or 74 octets, can leave a line of one blank and can
// fold between the CR and the LF: all of it libical's own, which it reads without an error.
void appendFolded(QByteArray &out, QByteArrayView line)
{
    constexpr qsizetype Max = 75;
    for (qsizetype start = 0; start < line.size();) {
        const char *const piece = line.data() + start;
        qsizetype length = line.size() - start < Max ? line.size() - start : 0;
        for (qsizetype pos = Max - 2; pos > 0 && length == 0; --pos) {
            if (piece[pos] == ';' || piece[pos] == ':' || piece[pos] == ' ')
                length = pos + 1;
        }
        if (length == 0)
            length = utf8CutLength(QByteArrayView(piece, line.size() - start), Max - 1);
        if (start > 0)
            out += "\r\n ";
        out.append(piece, length);
        start += length;
    }
}

// A property with a TEXT value.
void appendText(QByteArray &out, QByteArrayView name, QByteArrayView value)
{
    const qsizetype start = out.size();
    out += name;
    appendEscaped(out, value);
    out += "\r\n";
    if (out.size() - start < 75)
        return; // as folded
    const QByteArray line = out.sliced(start);
    out.truncate(start);
    appendFolded(out, line);
}

// value with at least width digits, as printf's "%0*d" writes a number that is not negative.
void appendDigits(QByteArray &out, qint64 value, int width)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count < width)
        digits[count++] = '0';
    std::reverse(digits, digits + count);
    out.append(digits, count);
}

// A date as libical writes it ("%04d%02d%02d").
void appendDate(QByteArray &out, const QDate &date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    appendDigits(out, year * 10000LL + month * 100 + day, 8);
}

int digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYYMMDD" at from; a null date when it is no date.
QDate dateAt(QByteArrayView text, qsizetype from)
{
    const int year = digitsAt(text, from, 4);
    const int month = digitsAt(text, from + 4, 2);
    const int day = digitsAt(text, from + 6, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// A TEXT value with libical's escapes undone, in buffer when it holds any. Whatever is not an
// escape that libical writes comes out so that the entry, written again, differs.
QByteArrayView unescaped(QByteArrayView text, QByteArray &buffer)
{
    qsizetype at = text.indexOf('\\');
    if (at < 0)
        return text;
    buffer.clear();
    qsizetype from = 0;
    for (; at >= 0 && at + 1 < text.size(); at = text.indexOf('\\', from)) {
        buffer.append(text.data() + from, at - from);
        buffer += text[at + 1] == 'n' ? '\n' : text[at + 1];
        from = at + 2;
    }
    buffer.append(text.data() + from, text.size() - from);
    return buffer;
}

// An entry's values as write() puts them in: uid and title in UTF-8, the title cleaned, the
// stamp's date and time ("HHMMSS" as a number) in UTC.
struct Values
{
    QByteArrayView uid;
    QDate stampDate;
    int stampTime = 0;
    QDate date;
    QByteArrayView title;
};

// The one statement of the entries' layout.
QByteArray entryText(const Values &values)
{
    QByteArray out;
    out.reserve(260 + values.uid.size() + values.title.size() * 2);
    out += "BEGIN:VEVENT\r\n";
    appendText(out, "UID:", values.uid);
    // The lines between are too short to fold.
    out += "DTSTAMP:";
    appendDate(out, values.stampDate);
    out += 'T';
    appendDigits(out, values.stampTime, 6);
    out += "Z\r\nDTSTART;VALUE=DATE:";
    appendDate(out, values.date);
    out += "\r\nDTEND;VALUE=DATE:";
    appendDate(out, values.date.addDays(1));
    out += "\r\n";
    appendText(out, "SUMMARY:", values.title);
    out += "TRANSP:TRANSPARENT\r\n";
    out += MarkerProperty;
    out += ":TRUE\r\nEND:VEVENT\r\n";
    return out;
}

// Whether title (UTF-8) is one that cleanTitle() leaves as it is.
bool isClean(QByteArrayView title)
{
    if (title.isEmpty() || !title.isValidUtf8())
        return false;
    for (const char c : title) {
        if (uchar(c) < 0x20 || c == 0x7F)
            return false;
    }
    // Only a blank or a character beyond ASCII at either end can be one that is trimmed.
    const auto plain = [](char c) { return c != ' ' && uchar(c) < 0x80; };
    if (plain(title.front()) && plain(title.back()))
        return true;
    // Decoded with a byte order mark at its start, which a title may begin with.
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = toUtf16(title);
    return cleanTitle(text) == text;
}

} // namespace

QString cleanTitle(const QString &title)
{
    QString clean = title; // shared until a character goes
    clean.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return std::move(clean).trimmed();
}

QByteArray write(const CalendarEntry &entry, const QDateTime &stamp)
{
    const QByteArray title = cleanTitle(entry.title).toUtf8();
    if (title.isEmpty())
        return {};
    const QDateTime utc = stamp.toUTC();
    const QTime time = utc.time();
    return entryText({entry.uid.toUtf8(), utc.date(), time.hour() * 10000 + time.minute() * 100 + time.second(),
                      entry.date, title});
}

bool read(QByteArrayView component, QDate *date)
{
    // The content lines without libical's folds (a CRLF and a blank).
    QByteArray buffer;
    qsizetype from = 0;
    for (qsizetype cr = component.indexOf('\r'); cr >= 0; cr = component.indexOf('\r', cr + 1)) {
        if (component.sliced(cr).startsWith("\r\n ")) {
            buffer.append(component.data() + from, cr - from);
            from = cr + 3;
        }
    }
    if (from > 0)
        buffer.append(component.data() + from, component.size() - from);
    const QByteArrayView unfolded = from > 0 ? QByteArrayView(buffer) : component;

    // The values that write() takes from the entry, from the lines it writes them on; the
    // entry written again must give the component.
    QByteArrayView rest(unfolded);
    const auto value = [&rest](QByteArrayView name, QByteArrayView *value) {
        const qsizetype end = rest.indexOf('\n');
        if (end < 1 || rest[end - 1] != '\r' || !rest.startsWith(name))
            return false;
        *value = rest.sliced(name.size(), end - 1 - name.size());
        rest = rest.sliced(end + 1);
        return true;
    };
    QByteArrayView begin;
    QByteArrayView uid;
    QByteArrayView stamp;
    QByteArrayView start;
    QByteArrayView end;
    QByteArrayView title;
    if (!value("BEGIN:VEVENT", &begin) || !value("UID:", &uid) || !value("DTSTAMP:", &stamp)
        || !value("DTSTART;VALUE=DATE:", &start) || !value("DTEND", &end) || !value("SUMMARY:", &title)
        || stamp.size() != 16 || start.size() != 8)
        return false;
    const QDate first = dateAt(start, 0);
    const QDate stampDate = dateAt(stamp, 0);
    const int hour = digitsAt(stamp, 9, 2);
    const int minute = digitsAt(stamp, 11, 2);
    const int second = digitsAt(stamp, 13, 2);
    if (!first.isValid() || !stampDate.isValid() || !QTime(hour, minute, second).isValid())
        return false;
    QByteArray titleBuffer;
    QByteArray uidBuffer;
    const Values values{unescaped(uid, uidBuffer), stampDate, hour * 10000 + minute * 100 + second, first,
                        unescaped(title, titleBuffer)};
    if (!values.uid.isValidUtf8() || !isClean(values.title) || entryText(values) != component)
        return false;
    *date = first;
    return true;
}

} // namespace CalendarEntryText
} // namespace varnolt
