#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace varnolt {

// One pull-list title as an all-day calendar entry on its release date. The uid is stable:
// the same title on the same date gives the same uid on every export, so a calendar that
// subscribes to the file sees an updated entry, not a new one.
struct CalendarEntry
{
    QDate date;
    QString title;
    QString uid;

    friend bool operator==(const CalendarEntry &, const CalendarEntry &) = default;
};

using CalendarEntries = QList<CalendarEntry>;

} // namespace varnolt
