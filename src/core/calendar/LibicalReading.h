#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

struct icalcomponent_impl;

namespace varnolt {

// What every reader of a calendar through libical shares: the library's settings, reading a
// text into one calendar without an error, and finding the program's own entries in it.
namespace LibicalReading {

struct FreeComponent
{
    void operator()(icalcomponent_impl *component) const;
};
using Component = std::unique_ptr<icalcomponent_impl, FreeComponent>;

// Once per process: libical never aborts on an error of its own and keeps parameters it does
// not know (a newer client's) as they are, so they are no error. An unknown property name
// stays one.
void setUp();

// libical's reading of text, which must end in a NUL and hold none before: one VCALENDAR
// without an error, or nothing with *error set to a sentence for the user about the file.
Component readCalendar(const QByteArray &text, QString *error = nullptr);

// Whether component is one of the program's entries (a VEVENT marked X-VARNOLT-PULL-LIST)
// starting on date.
bool isEntryOn(icalcomponent_impl *component, const QDate &date);

// Whether event carries the program's marker property.
bool hasMarker(icalcomponent_impl *event);

} // namespace LibicalReading
} // namespace varnolt
