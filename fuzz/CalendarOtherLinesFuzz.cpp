// Other programs' lines through the calendar export. The input is a run of content lines
// that another program wrote (any octets, line ends and folds), placed in its event of the
// export's date, in that event's alarm or among the calendar's own lines, beside the
// program's entry of that date. Lines that open or close a block or carry the program's
// marker are left out, so nothing of the input is the program's. Whenever the export takes
// the file, the result is the file as written with the old entry cut out and the new entries
// before the calendar's END line: every line not the program's kept octet for octet.
#include "FuzzCheck.h"

#include "core/calendar/CalendarEntry.h"
#include "core/calendar/CalendarEntryText.h"
#include "core/calendar/CalendarTextReplace.h"

#include "support/calendar/CalendarDocument.h"

#include <QList>

using namespace varnolt;
using varnolt::test::CalendarDocument;

namespace {

const QDate March7(2007, 3, 7);

const QByteArray OldEntry = "BEGIN:VEVENT\r\nUID:20070307-0000000000000000000a-1@varnolt\r\n"
                            "DTSTAMP:20070301T120000Z\r\nDTSTART;VALUE=DATE:20070307\r\n"
                            "DTEND;VALUE=DATE:20070308\r\nSUMMARY:Old Pull-List Entry #1\r\n"
                            "TRANSP:TRANSPARENT\r\nX-VARNOLT-PULL-LIST:TRUE\r\nEND:VEVENT\r\n";

// The name of a content line (before its first ':' or ';'), in capitals.
QByteArray nameOf(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).toUpper();
}

// text split at LF (a line keeps its line end), a line that starts with a blank or a tab joined
// to the one before; the content lines named BEGIN, END or the marker are dropped whole.
QByteArray otherProgramsLines(QByteArrayView text)
{
    QList<QByteArray> physical;
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype newline = text.indexOf('\n', pos);
        const qsizetype next = newline < 0 ? text.size() : newline + 1;
        physical.append(text.sliced(pos, next - pos).toByteArray());
        pos = next;
    }
    if (!physical.isEmpty() && !physical.last().endsWith('\n'))
        physical.last() += "\r\n";

    QByteArray kept;
    for (qsizetype i = 0; i < physical.size();) {
        qsizetype last = i + 1;
        while (last < physical.size() && (physical[last].startsWith(' ') || physical[last].startsWith('\t')))
            ++last;
        QByteArray joined;
        QByteArray written;
        for (qsizetype j = i; j < last; ++j) {
            written += physical[j];
            QByteArray piece = physical[j];
            piece.chop(1);
            if (piece.endsWith('\r'))
                piece.chop(1);
            joined += j == i ? piece : piece.mid(1);
        }
        const QByteArray name = nameOf(joined);
        if (name != "BEGIN" && name != "END" && name != CalendarEntryText::MarkerProperty)
            kept += written;
        i = last;
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytes(data, size);
    // The first octet says where the lines go, the rest are the lines.
    const int where = uchar(input[0]) % 3;
    const QByteArray lines = otherProgramsLines(QByteArrayView(input).sliced(1));
    const auto at = [&](int place) { return where == place ? lines : QByteArray(); };
    // Each place follows a line of the program's making that no continuation can turn into a
    // BEGIN or END line.
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Calendar Program//EN\r\n" + at(0)
                            + "BEGIN:VEVENT\r\nUID:club@example.org\r\n" + at(1)
                            + "DTSTART;VALUE=DATE:20070307\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n" + at(2)
                            + "TRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VEVENT\r\n" + OldEntry + "END:VCALENDAR\r\n";

    const CalendarEntries entries = {{March7, QStringLiteral("Fables #60"), QStringLiteral("a@varnolt")}};
    const QDateTime stamp(QDate(2007, 3, 1), QTime(12, 0), Qt::UTC);
    CalendarTextReplace::Replacement out;
    QString why;
    const CalendarTextReplace::Outcome outcome =
        CalendarTextReplace::replace(file, March7, entries, stamp, &out, &why);
    if (outcome == CalendarTextReplace::Outcome::Refused) {
        FUZZ_CHECK(!why.isEmpty());
        return 0;
    }

    QByteArray expected = file;
    expected.remove(expected.indexOf(OldEntry), OldEntry.size());
    expected.insert(expected.lastIndexOf("END:VCALENDAR"), CalendarDocument::entryText(entries[0], stamp));
    FUZZ_CHECK(out.removed == 1);
    FUZZ_CHECK(out.added == 1);
    FUZZ_CHECK(out.bytes == expected);
    return 0;
}
