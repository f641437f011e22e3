// The calendar export, made in the file's text. A file it takes comes back octet for octet but
// for whole components of the calendar it cuts out (each a VEVENT marked as the program's)
// and the new entries before the calendar's END line, so every content line of every other
// component is the same before and after; libical, reading both files whole, finds the same
// other components, the date's old entries gone and the new ones there; the same export again
// gives the same file. A file it refuses, the usable check refuses with the same sentence.
// Besides, an entry of the input's title and uid is written as libical writes it.
#include "FuzzCheck.h"

#include "core/calendar/CalendarEntry.h"
#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarTextReplace.h"

#include "support/calendar/CalendarDocument.h"

#include <QList>

using namespace varnolt;
using varnolt::test::CalendarDocument;

namespace {

// A plain reading of content lines: split at LF, a CR before it dropped, a line that starts
// with a blank or a tab joined to the one before.
struct Line
{
    QByteArray text;
    qsizetype begin = 0;
    qsizetype end = 0;
};

QList<Line> contentLines(const QByteArray &text, qsizetype from)
{
    QList<Line> lines;
    qsizetype pos = from;
    while (pos < text.size()) {
        qsizetype newline = text.indexOf('\n', pos);
        const qsizetype next = newline < 0 ? text.size() : newline + 1;
        if (newline < 0)
            newline = text.size();
        QByteArray piece = text.mid(pos, newline - pos);
        if (piece.endsWith('\r'))
            piece.chop(1);
        if (!lines.isEmpty() && (piece.startsWith(' ') || piece.startsWith('\t'))) {
            lines.last().text += piece.mid(1);
            lines.last().end = next;
        } else {
            lines.append({piece, pos, next});
        }
        pos = next;
    }
    return lines;
}

QByteArray keyword(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).toUpper();
}

// The calendar's components as that reading nests them: their ranges, names (in capitals) and
// whether their own lines hold the program's marker.
struct Component
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArray name;
    bool marked = false;
};

QList<Component> calendarComponents(const QByteArray &text, qsizetype from)
{
    QList<Component> components;
    int depth = 0;
    for (const Line &line : contentLines(text, from)) {
        const QByteArray word = keyword(line.text);
        if (word == "BEGIN") {
            if (++depth == 2)
                components.append({line.begin, line.end, line.text.mid(6).toUpper(), false});
        } else if (word == "END") {
            if (depth-- == 2)
                components.last().end = line.end;
        } else if (depth == 2 && word == CalendarEntryText::MarkerProperty) {
            components.last().marked = true;
        }
    }
    return components;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    // An export of two titles, one of them taken from the input, on a date of the input's
    // choosing.
    const QDate date(2007, 1 + int(size % 12), 1 + int(size % 28));
    const QString title = QString::fromLatin1(input.left(48));
    const CalendarEntries entries = {{date, title, QStringLiteral("a@varnolt")},
                                     {date, QStringLiteral("Fables #60"), QStringLiteral("b@varnolt")}};
    const QDateTime stamp(QDate(2007, 3, 1), QTime(12, 0), Qt::UTC);

    // An entry of any title and uid (without a NUL, where libical would cut the uid short)
    // is written as libical writes it, and recognised as written.
    const CalendarEntry any{date, QString::fromUtf8(input.left(160)),
                            QString::fromUtf8(input.mid(160, 100)).remove(QChar(0))};
    const QByteArray written = CalendarEntryText::write(any, stamp);
    FUZZ_CHECK(written == CalendarDocument::entryText(any, stamp));
    QDate writtenDate;
    FUZZ_CHECK(written.isEmpty() || (CalendarEntryText::read(written, &writtenDate) && writtenDate == date));

    CalendarTextReplace::Replacement out;
    QString why;
    const CalendarTextReplace::Outcome outcome = CalendarTextReplace::replace(input, date, entries, stamp, &out, &why);
    QString usable;
    FUZZ_CHECK(CalendarTextReplace::isReadable(input, &usable) == (outcome == CalendarTextReplace::Outcome::Replaced));
    if (outcome != CalendarTextReplace::Outcome::Replaced) {
        FUZZ_CHECK(usable == why);
        return 0;
    }
    FUZZ_CHECK(out.added == (CalendarEntryText::cleanTitle(title).isEmpty() ? 1 : 2));

    // The new entries stand once, right before the calendar's END line.
    QByteArray added;
    for (const CalendarEntry &entry : entries)
        added += CalendarDocument::entryText(entry, stamp);
    const qsizetype at = out.bytes.indexOf(added);
    FUZZ_CHECK(at >= 0 && out.bytes.indexOf(added, at + 1) < 0);
    const QByteArray rest = out.bytes.left(at) + out.bytes.mid(at + added.size());

    // Without them, the file is the one read (a byte order mark aside) with whole marked
    // events of the calendar cut out, every other octet in place.
    const bool blank = (input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input).trimmed().isEmpty();
    const QByteArray read = blank ? CalendarDocument().toBytes() : input;
    qsizetype from = 0;
    while (QByteArrayView(read).sliced(from).startsWith("\xEF\xBB\xBF"))
        from += 3;
    qsizetype inRead = from;
    qsizetype inRest = 0;
    int cut = 0;
    for (const Component &component : calendarComponents(read, from)) {
        const QByteArrayView between = QByteArrayView(read).sliced(inRead, component.begin - inRead);
        FUZZ_CHECK(QByteArrayView(rest).sliced(inRest).startsWith(between));
        inRest += between.size();
        const QByteArrayView text = QByteArrayView(read).sliced(component.begin, component.end - component.begin);
        if (QByteArrayView(rest).sliced(inRest).startsWith(text)) {
            inRest += text.size();
        } else {
            FUZZ_CHECK(component.marked && component.name == "VEVENT");
            ++cut;
        }
        inRead = component.end;
    }
    FUZZ_CHECK(QByteArrayView(rest).sliced(inRest) == QByteArrayView(read).sliced(inRead));
    FUZZ_CHECK(cut == out.removed);

    // libical, reading the two files whole, finds what the export says it did.
    CalendarDocument before;
    if (before.parse(input)) {
        CalendarDocument after;
        FUZZ_CHECK(after.parse(out.bytes));
        FUZZ_CHECK(before.entryCount(date) == out.removed);
        FUZZ_CHECK(after.entryCount(date) == out.added);
        FUZZ_CHECK(after.otherComponents() == before.otherComponents());
    }

    // The same export again replaces exactly what this one added.
    CalendarTextReplace::Replacement again;
    FUZZ_CHECK(CalendarTextReplace::replace(out.bytes, date, entries, stamp, &again)
               == CalendarTextReplace::Outcome::Replaced);
    FUZZ_CHECK(again.removed == out.added);
    FUZZ_CHECK(again.bytes == out.bytes);
    return 0;
}
