/*
 * Builds the calendar file's new text: the program's entries on a date are cut out and new entries
 * go before the calendar's END line, with everything else copied byte for byte. readFile() splits
 * the file with CalendarLayout and recognises the program's own entries by their exact text. It
 * then has libical read only the rest, part by part, within size limits, and replace() copies
 * around the removed ranges. A blank file starts from NewCalendar. isReadable() runs the same
 * reading with a null date and no stop.
 */
#include "core/calendar/CalendarTextReplace.h"

#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarLayout.h"
#include "core/calendar/CalendarPartReader.h"

#include <QList>

#include <stop_token>

namespace varnolt {

namespace {

// The program's new calendar, as libical writes it.
const QByteArray NewCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Brackmoor Stuff//Varnolt//EN\r\n"
                               "CALSCALE:GREGORIAN\r\nX-WR-CALNAME:Varnolt\r\nEND:VCALENDAR\r\n";

// Nothing but blanks, after a byte order mark: a new calendar.
bool isBlank(const QByteArray &text)
{
    // The byte order mark is dropped before trimming, since trimmed() does not count its bytes as
    // blank.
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
    // True for a component that is one of the program's entries on the date, whether recognised by
    // its text or by libical; filled in by readFile().
    QList<bool> removed; // by component
};

enum class Read { Done, Refused, Stopped };

Read readFile(const QByteArray &text, const QDate &date, const std::stop_token &stop, Reading *reading,
              QString *why)
{
    const auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return Read::Refused;
    };
    // A NUL is refused first: libical reads only up to the first one, so anything after it would
    // go unchecked.
    if (text.contains('\0'))
        return fail(QStringLiteral("It is not a calendar file (it holds binary data)."));
    // Both calls set *why themselves, so their failures return Refused without going through
    // fail().
    if (!CalendarLayout::checkLength(text, why) || !CalendarLayout::read(text, &reading->layout, why))
        return Read::Refused;
    const CalendarLayout &layout = reading->layout;

    // The program's entries as written are read here; what libical must read is measured
    // before it reads any of it.
    constexpr qsizetype MaxPart = CalendarTextReplace::MaxPartBytes;
    if (layout.ownLines.size() > MaxPart) {
        return fail(QStringLiteral("Its own lines, outside its blocks, come to more than %1 KB, too much for "
                                   "this program\u2019s calendar.")
                        .arg(MaxPart / 1024));
    }
    qsizetype forLibical = layout.ownLines.size();
    QList<qsizetype> others; // the components libical reads
    reading->removed.fill(false, layout.components.size());
    for (qsizetype i = 0; i < layout.components.size(); ++i) {
        // A request to stop is heard between two parts.
        if (stop.stop_requested())
            return Read::Stopped;
        const CalendarLayout::Range &range = layout.components[i];
        QDate entryDate;
        // Entries recognised by their text skip libical and the size limits; only those on date
        // are marked for removal, and the others stay as written.
        if (CalendarEntryText::read(QByteArrayView(text).sliced(range.begin, range.end - range.begin), &entryDate)) {
            reading->removed[i] = entryDate == date;
            continue;
        }
        if (range.end - range.begin > MaxPart) {
            return fail(QStringLiteral("Its block at line %1 is larger than %2 KB, too large for this "
                                       "program\u2019s calendar.")
                            .arg(QByteArrayView(text).first(range.begin).count('\n') + 1)
                            .arg(MaxPart / 1024));
        }
        forLibical += range.end - range.begin;
        // The running total starts from the own lines, so this limit covers everything libical
        // will read in the file, not each part alone.
        if (forLibical > CalendarTextReplace::MaxLibicalBytes) {
            return fail(QStringLiteral("It holds more than %1 MB written by other programs, too much for "
                                       "this program\u2019s calendar.")
                            .arg(CalendarTextReplace::MaxLibicalBytes / (1024 * 1024)));
        }
        others.append(i);
    }

    // Every limit is checked before libical reads anything, so an oversized file is refused
    // without the slow reading.
    if (stop.stop_requested())
        return Read::Stopped;
    if (!CalendarPartReader::readOwnLines(layout.ownLines, why))
        return Read::Refused;
    for (const qsizetype i : std::as_const(others)) {
        if (stop.stop_requested())
            return Read::Stopped;
        const CalendarLayout::Range &range = layout.components[i];
        bool onDate = false;
        if (!CalendarPartReader::readComponent(QByteArrayView(text).sliced(range.begin, range.end - range.begin),
                                               date, &onDate, why))
            return Read::Refused;
        // A component that libical reads as the program's entry on date is removed too, even
        // though its text differs from what write() gives.
        reading->removed[i] = onDate;
    }
    return Read::Done;
}

} // namespace

CalendarTextReplace::Outcome CalendarTextReplace::replace(const QByteArray &file, const QDate &date,
                                                          const CalendarEntries &entries,
                                                          const QDateTime &stamp, Replacement *out,
                                                          QString *why, std::stop_token stop)
{
    // A blank or missing file becomes NewCalendar, so the first export writes a complete calendar
    // holding the new entries.
    const QByteArray text = isBlank(file) ? NewCalendar : file;
    Reading reading;
    switch (readFile(text, date, stop, &reading, why)) {
    case Read::Done:
        break;
    case Read::Refused:
        return Outcome::Refused;
    case Read::Stopped:
        return Outcome::Stopped;
    }

    Replacement result;
    QByteArray added;
    for (const CalendarEntry &entry : entries) {
        // An entry whose title cleans to nothing gives empty text and is skipped, so result.added
        // can be less than entries.size().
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
    // Any number of leading byte order marks are skipped by starting the copy after them; the
    // layout's offsets still count from the start of text, so they stay valid.
    while (QByteArrayView(text).sliced(kept).startsWith("\xEF\xBB\xBF"))
        kept += 3;
    // Components are in file order, so each removed range lies after kept: the text before it is
    // copied and the range itself is skipped.
    for (qsizetype i = 0; i < layout.components.size(); ++i) {
        if (!reading.removed[i])
            continue;
        const CalendarLayout::Range &range = layout.components[i];
        bytes.append(text.constData() + kept, range.begin - kept);
        kept = range.end;
        ++result.removed;
    }
    // Copies up to the start of the calendar's END line, inserts the new entries there, then
    // copies the END line and anything after it.
    bytes.append(text.constData() + kept, layout.closing - kept);
    bytes += added;
    bytes.append(text.constData() + layout.closing, text.size() - layout.closing);
    *out = std::move(result);
    return Outcome::Replaced;
}

bool CalendarTextReplace::isReadable(const QByteArray &text, QString *why)
{
    Reading reading;
    // A blank file is readable because replace() would start it from NewCalendar; the default stop
    // token never requests a stop.
    return isBlank(text) || readFile(text, QDate(), {}, &reading, why) == Read::Done;
}

} // namespace varnolt
