#pragma once

#include "core/releases/Week.h"

#include <QString>

namespace varnolt {

// What a week switch and a user's tick drive: the loaders of this and next week and the
// memory of each week's ticks. The program binds them to the Globals operations of the same
// names (GlobalsWeekOperations); tests may log the calls.
class WeekOperations
{
public:
    virtual ~WeekOperations() = default;

    // Full load (LoadCurrentData / LoadExpectedData): reads the week's list, ticks favorites,
    // recounts, sets the week's two flags and stores its ticks. False, with *error (when
    // given) naming the file and the reason, when the file could not be read; then nothing on
    // screen has changed.
    virtual bool fullLoad(Week week, QString *error) = 0;
    // List-only load (LoadJustCurrentData / LoadJustExpectedData): the rows alone, unticked,
    // and a recount. False as above.
    virtual bool listOnlyLoad(Week week, QString *error) = 0;
    // SaveShownWeeksSelections: the ticks on screen become those of the week shown (by the
    // week flags); an archived week's ticks never become either week's.
    virtual void storeShownTicks() = 0;
    // LoadThisWeeksSelections / LoadNextWeeksSelections: ticks the stored titles, recounts.
    virtual void restoreTicks(Week week) = 0;
    // CountSelectedTitles.
    virtual void recount() = 0;
};

} // namespace varnolt
