#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace varnolt {

class MainWindowState;
class PrintWindow;

// What an export of the week on display puts into the calendar, worked out without touching
// any file: the release date read from the week's date line and one entry per ticked title.
struct CalendarPlan
{
    enum Problem {
        None,           // date and entries are set
        NoWeekShown,    // an archived week, or no list loaded yet
        UnreadableDate, // the date line does not give a real date
    };

    Problem problem = None;
    QDate date;
    CalendarEntries entries;

    bool ok() const { return problem == None; }
    // What the user is told when !ok(): the heading, and the message, which quotes dateLine;
    // both empty otherwise.
    QString heading() const;
    QString message(const QString &dateLine) const;
};

namespace CalendarExport {

// The release date of a week's date line ("Shipping This Week: March 7, 2007"): word 4
// (split at single blanks) is the English month name in any case, word 5 the day with its
// comma, word 6 the four-digit year. A null date when any of them is missing or malformed,
// or when they do not name a real day (February 30).
QDate releaseDate(const QString &dateLine);

// One entry per title, in the given order, all on date. A title that stands n times gives n
// entries whose uids differ by a counter.
CalendarEntries entries(const QDate &date, const QStringList &titles);

// The entries of the week on display: this week's stored ticks (PrintWindow.ThisWeek) when
// twPressed, else next week's (NextWeek) when nwPressed, dated by PrintWindow.CurrentDate.
// The caller refreshes that week's stored ticks first. Neither flag set (an archived week or
// none) and an unreadable date give a plan that is not ok() and holds no entries.
CalendarPlan plan(const MainWindowState &main, const PrintWindow &printWindow);

} // namespace CalendarExport
} // namespace varnolt
