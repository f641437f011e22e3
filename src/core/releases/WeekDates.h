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

    // The derivation never fails: an unknown month gives an empty month, a day word that
    // does not begin with a number gives "00", a missing year an empty year.
    static WeekDates fromCaption(const QString &caption);
};

} // namespace varnolt
