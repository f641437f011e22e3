// The calendar file: a file that is taken is written back with every component it holds, the
// written text is one that is taken again, and an export into it (our entries of a date
// replaced) keeps everything else, reads back with the entries it made, and is the text the
// store's checked writing gives.
#include "FuzzCheck.h"

#include "core/calendar/CalendarDocument.h"
#include "core/calendar/CalendarEntry.h"

#include <QMap>

using namespace varnolt;

namespace {

// The components a text opens, by name in capitals: a plain reading of content lines, each
// unfolded (a line that starts with a blank or a tab continues the one before).
QMap<QByteArray, int> componentsOpened(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t')))
            lines.last() += line.mid(1);
        else
            lines.append(line);
    }
    QMap<QByteArray, int> counts;
    for (const QByteArray &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(':');
        const qsizetype semicolon = line.indexOf(';');
        const qsizetype nameEnd = semicolon >= 0 && (colon < 0 || semicolon < colon) ? semicolon : colon;
        if (nameEnd >= 0 && line.left(nameEnd).toUpper() == "BEGIN" && colon >= 0)
            ++counts[line.mid(colon + 1).trimmed().toUpper()];
    }
    return counts;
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

    // The export straight in the text takes only files that libical takes, and gives what
    // the way through libical gives (checked below).
    CalendarDocument::Replacement inText;
    const bool tookText = CalendarDocument::replaceInText(input, date, entries, stamp, &inText);
    CalendarDocument document;
    if (!document.parse(input)) {
        FUZZ_CHECK(!tookText);
        return 0;
    }

    const QByteArray written = document.toBytes();
    QByteArray text = input;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (!text.trimmed().isEmpty())
        FUZZ_CHECK(componentsOpened(written) == componentsOpened(text));
    // libical may tidy a damaged file further on a second pass (control characters in a value,
    // blocks closed out of order), so the second writing need not be the same bytes; it must
    // parse and keep every component.
    CalendarDocument again;
    FUZZ_CHECK(again.parse(written));
    FUZZ_CHECK(componentsOpened(again.toBytes()) == componentsOpened(written));

    const QMap<QByteArray, int> others = document.otherComponents();
    const int removed = document.removeEntries(date);
    FUZZ_CHECK(document.entryCount(date) == 0);
    const int added = document.addEntries(entries, stamp);
    FUZZ_CHECK(added == (CalendarDocument::cleanTitle(title).trimmed().isEmpty() ? 1 : 2));

    const QByteArray exported = document.toBytes();
    // What the store writes is that same text, and its check takes it.
    QByteArray checked;
    FUZZ_CHECK(document.checkedBytes(date, added, &checked));
    FUZZ_CHECK(checked == exported);
    if (tookText) {
        FUZZ_CHECK(inText.bytes == checked);
        FUZZ_CHECK(inText.removed == removed);
        FUZZ_CHECK(inText.added == added);
    }
    CalendarDocument reread;
    FUZZ_CHECK(reread.parse(exported));
    FUZZ_CHECK(reread.otherComponents() == others);
    FUZZ_CHECK(reread.entryCount(date) == added);
    return 0;
}
