#include "core/calendar/CalendarTextReplace.h"

#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarLayout.h"
#include "core/calendar/CalendarPartReader.h"

#include <QList>

namespace varnolt {

namespace {

// The program's new calendar, as libical writes it.
const QByteArray NewCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Brackmoor Stuff//Varnolt//EN\r\n"
                               "CALSCALE:GREGORIAN\r\nX-WR-CALNAME:Varnolt\r\nEND:VCALENDAR\r\n";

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
        || !CalendarPartReader::readOwnLines(reading->layout.ownLines, why))
        return false;

    reading->removed.clear();
    reading->removed.reserve(reading->layout.components.size());
    for (const CalendarLayout::Range &range : std::as_const(reading->layout.components)) {
        const QByteArrayView component = QByteArrayView(text).sliced(range.begin, range.end - range.begin);
        QDate entryDate;
        bool onDate = false;
        if (CalendarEntryText::read(component, &entryDate))
            onDate = entryDate == date;
        else if (!CalendarPartReader::readComponent(component, date, &onDate, why))
            return false;
        reading->removed.append(onDate);
    }
    return true;
}

} // namespace

CalendarTextReplace::Outcome CalendarTextReplace::replace(const QByteArray &file, const QDate &date,
                                                          const CalendarEntries &entries,
                                                          const QDateTime &stamp, Replacement *out,
                                                          QString *why)
{
    const QByteArray text = isBlank(file) ? NewCalendar : file;
    Reading reading;
    if (!readFile(text, date, &reading, why))
        return Outcome::Refused;

    Replacement result;
    QByteArray added;
    for (const CalendarEntry &entry : entries) {
        const QByteArray written = CalendarEntryText::write(entry, stamp);
        if (!written.isEmpty()) {
            added += written;
            ++result.added;
        }
    }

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
