#pragma once

#include <QString>

namespace varnolt {

// The two date strings of the week on screen, derived from its caption
// ("Shipping This Week: May 5, 2004"): words 4, 5 and 6 (split at single blanks) are the
// month name, the day with its comma and the year.
struct WeekDates
{
    QString formattedDate; // month-day-year, 05-05-2004: pull-list heading and file name
    QString properDate;    // year-month-day, 2004-05-05: archive file name

    // The formatted date never fails: an unknown month gives an empty month, a day word that
    // does not begin with a number gives "00", a missing year an empty year. The proper date
    // names a file, so it is set only for a real calendar date (a known month, a day that
    // exists in it, a year of four digits and nothing else) and is empty otherwise.
    static WeekDates fromCaption(const QString &caption);

    // The year-month-day of a caption, or an empty text when it holds no valid date.
    static QString properDateOf(const QString &caption) { return fromCaption(caption).properDate; }
};

} // namespace varnolt
