/*
 * Turns the week on display into a calendar plan without touching any file. plan() picks this
 * week's or next week's ticked titles from PrintWindow and reads the release date from its date
 * line with releaseDate(). It then builds one entry per title with entries(). Each uid comes from
 * entryUid, so exporting the same week again gives the same uids. CalendarPlan's heading() and
 * message() turn a failed plan into text for the user.
 */
#include "core/calendar/CalendarExport.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/platform/IsolatedText.h"

#include <QCryptographicHash>
#include <QHash>
#include <QLocale>

namespace varnolt {

namespace {

// Empty text does not count as digits, so a missing day or year fails the check in releaseDate().
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Gives 1 to 12 for an English month name in any case ("march" gives 3), and 0 for anything else,
// which releaseDate() treats as malformed.
int monthNumber(QStringView name)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(english.standaloneMonthName(month), Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

// Date, title digest and occurrence: stable across exports, distinct for two titles that
// differ in any character (case included) and for the second copy of a title.
QString entryUid(const QDate &date, const QString &title, int occurrence)
{
    // The first 20 hex digits of the SHA-1 digest of the UTF-8 title; the second copy of a title
    // on 7 March 2007 gives "20070307-<those digits>-2@varnolt".
    const QByteArray digest =
        QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("%1-%2-%3@varnolt")
        .arg(date.toString(u"yyyyMMdd"), QString::fromLatin1(digest))
        .arg(occurrence);
}

} // namespace

QString CalendarPlan::heading() const
{
    return ok() ? QString() : QStringLiteral("Nothing was added to your calendar.");
}

QString CalendarPlan::message(const QString &dateLine) const
{
    switch (problem) {
    case None:
        return {};
    case NoWeekShown:
        return QStringLiteral(
            "Only this week's or next week's list can be added to your calendar. Show one of "
            "them and try again.");
    case UnreadableDate:
        return QStringLiteral("I can't read a release date from the week's date line %1.")
            .arg(quoted(dateLine));
    }
    return {};
}

namespace CalendarExport {

QDate releaseDate(const QString &dateLine)
{
    // Each single blank splits, so two blanks in a row give an empty word and shift the later
    // words out of place. "Shipping This Week: March 7, 2007" gives words 3, 4 and 5 as "March",
    // "7," and "2007".
    const QStringList words = dateLine.split(u' ');
    if (words.size() < 6)
        return {};
    const int month = monthNumber(words[3]);
    QString day = words[4];
    // The comma after the day goes, so "7," becomes "7".
    day.remove(u',');
    day = day.trimmed();
    const QString &year = words[5];
    // A day of one or two digits and a year of exactly four are taken; a year such as "07" or
    // "20070" is refused.
    if (month == 0 || !allDigits(day) || day.size() > 2 || !allDigits(year) || year.size() != 4)
        return {};
    return QDate(year.toInt(), month, day.toInt()); // null when the day does not exist
}

CalendarEntries entries(const QDate &date, const QStringList &titles)
{
    CalendarEntries result;
    result.reserve(titles.size());
    // Counts the copies of each title seen so far; the pre-increment makes the first copy
    // occurrence 1 and the second 2.
    QHash<QString, int> seen;
    for (const QString &title : titles)
        result.append({date, title, entryUid(date, title, ++seen[title])});
    return result;
}

CalendarPlan plan(const MainWindowState &main, const PrintWindow &printWindow)
{
    CalendarPlan plan;
    // twPressed wins when both flags are set.
    const QStringList *titles = main.twPressed   ? &printWindow.ThisWeek
                                : main.nwPressed ? &printWindow.NextWeek
                                                 : nullptr;
    if (!titles) {
        plan.problem = CalendarPlan::NoWeekShown;
        return plan;
    }
    // The date line is read only once a week is chosen, so NoWeekShown takes precedence over
    // UnreadableDate.
    plan.date = releaseDate(printWindow.CurrentDate);
    if (!plan.date.isValid()) {
        plan.problem = CalendarPlan::UnreadableDate;
        return plan;
    }
    plan.entries = entries(plan.date, *titles);
    return plan;
}

} // namespace CalendarExport
} // namespace varnolt
