#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace varnolt::test {

// An event as python3-icalendar reads it (tests/data/calendar/read_ics.py).
struct IcsEvent
{
    QString uid;
    QString summary;
    QString dtstart; // ISO date (2007-03-07) or date-time
    QString dtend;
    bool allDay = false;
    QString marker;          // the value of X-VARNOLT-PULL-LIST, empty when absent
    QJsonObject properties;  // every property as iCalendar text, for comparing whole events
};

struct IcsContent
{
    QString calendarName;  // X-WR-CALNAME
    QStringList components; // direct subcomponents of the calendar, in file order
    QList<IcsEvent> events;
    int longLines = 0;       // physical lines over 75 octets
    int splitCharacters = 0; // physical lines that are not valid UTF-8 on their own

    QList<IcsEvent> eventsOn(const QString &isoDate) const;
};

// Reads an .ics file with python3-icalendar, the reader an outside calendar would use.
// Nothing, with *error set, when python3 or the module is missing or the file does not parse.
std::optional<IcsContent> readIcs(const QString &path, QString *error = nullptr);

} // namespace varnolt::test
