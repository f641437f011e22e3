/*
 * Derives the print window's FormattedDate and the session's ProperDate from the print window's
 * CurrentDate caption, through WeekDates.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/releases/WeekDates.h"

namespace varnolt::Globals {

void FormatDate(Session &session)
{
    const WeekDates dates = WeekDates::fromCaption(session.printWindow.CurrentDate);
    session.printWindow.FormattedDate = dates.formattedDate;
    session.ProperDate = dates.properDate;
}

} // namespace varnolt::Globals
