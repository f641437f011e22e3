// The export's reading of a calendar file's shape (CalendarLayout) against libical's reading of
// the whole file. Whenever the export takes a file, libical reads it whole as one calendar
// without an error, and reads each part of it alone as the export has it read (the
// calendar's own lines, each component inside a calendar of its own) as it reads that part
// within the whole: the same properties of the calendar, the same components in the same
// order, each the same. So what the export cuts is a component libical sees, and what it adds
// before the calendar's END line lands inside the calendar: libical reads the exported file
// as one calendar without an error, holding the new entries.
#include "FuzzCheck.h"

#include "core/calendar/CalendarEntry.h"
#include "core/calendar/CalendarLayout.h"
#include "core/calendar/CalendarTextReplace.h"

#include "support/calendar/CalendarDocument.h"

#include <QByteArrayList>

using namespace varnolt;
using varnolt::test::CalendarDocument;

namespace {

// libical's reading of one part of a file inside a calendar of its own, in parts.
QByteArrayList readAlone(QByteArrayView part)
{
    QByteArray text = "BEGIN:VCALENDAR\r\n" + part.toByteArray();
    if (!part.isEmpty() && !part.endsWith('\n'))
        text += "\r\n";
    text += "END:VCALENDAR\r\n";
    CalendarDocument alone;
    FUZZ_CHECK(alone.parse(text));
    return alone.parts();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    CalendarLayout layout;
    // Blank text, which the export takes as a new calendar, has no layout.
    if (!CalendarTextReplace::isReadable(input) || !CalendarLayout::read(input, &layout))
        return 0;

    CalendarDocument whole;
    QString why;
    FUZZ_CHECK(whole.parse(input, &why));
    const QByteArrayList parts = whole.parts();
    FUZZ_CHECK(parts.size() == layout.components.size() + 1);
    FUZZ_CHECK(readAlone(layout.ownLines) == QByteArrayList{parts[0]});
    for (qsizetype i = 0; i < layout.components.size(); ++i) {
        const CalendarLayout::Range &range = layout.components[i];
        FUZZ_CHECK(readAlone(QByteArrayView(input).sliced(range.begin, range.end - range.begin))
                   == (QByteArrayList{QByteArray(), parts[i + 1]}));
    }

    const QDate date(2007, 3, 7);
    const CalendarEntries entries = {{date, QStringLiteral("Fables #60"), QStringLiteral("a@varnolt")}};
    CalendarTextReplace::Replacement out;
    FUZZ_CHECK(CalendarTextReplace::replace(input, date, entries, QDateTime(QDate(2007, 3, 1), QTime(12, 0), Qt::UTC),
                                            &out)
               == CalendarTextReplace::Outcome::Replaced);
    CalendarDocument after;
    FUZZ_CHECK(after.parse(out.bytes, &why));
    FUZZ_CHECK(after.entryCount(date) == 1);
    FUZZ_CHECK(after.parts().size() == parts.size() - out.removed + 1);
    return 0;
}
