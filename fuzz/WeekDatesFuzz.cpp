// The week's caption is the first line of a downloaded or archived list. Its year-month-day
// names the archive file, so it must be set exactly for a real calendar date written in the
// caption's words 4 to 6, and then be a name that the archive folder takes as an archive.
#include "FuzzCheck.h"

#include "core/archives/ArchiveEntry.h"
#include "core/releases/WeekDates.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

using namespace varnolt;

namespace {

// Words 4, 5 and 6 read plainly: an English month name, the day's digits with at most a
// comma, four digits of year.
QDate referenceDate(const QString &caption)
{
    const QStringList words = caption.split(u' ');
    if (words.size() < 6)
        return {};
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (words[3].compare(QLocale::c().monthName(m), Qt::CaseInsensitive) == 0)
            month = m;
    }
    static const QRegularExpression day(QStringLiteral("^0*([0-9]{1,2}),?\\z"));
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}\\z"));
    const QRegularExpressionMatch dayMatch = day.match(words[4]);
    if (month == 0 || !dayMatch.hasMatch() || !year.match(words[5]).hasMatch())
        return {};
    return QDate(words[5].toInt(), month, dayMatch.captured(1).toInt());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString caption = QString::fromUtf8(fuzz::bytes(data, size));
    const WeekDates dates = WeekDates::fromCaption(caption);

    const QDate expected = referenceDate(caption);
    if (!expected.isValid()) {
        FUZZ_CHECK(dates.properDate.isEmpty());
    } else {
        FUZZ_CHECK(dates.properDate == expected.toString(Qt::ISODate));
        FUZZ_CHECK(ArchiveEntry{dates.properDate + QStringLiteral(".txt")}.isArchive());
        // The heading's date is the same day, month first.
        FUZZ_CHECK(dates.formattedDate == expected.toString(QStringLiteral("MM-dd-yyyy")));
    }
    // The formatted date is month, day and year parted by the two dashes it adds.
    FUZZ_CHECK(dates.formattedDate.count(u'-') >= 2);
    return 0;
}
