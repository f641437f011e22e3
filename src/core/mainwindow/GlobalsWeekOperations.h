#pragma once

#include "core/mainwindow/WeekOperations.h"

namespace varnolt {

// The week operations of the program: the Globals loaders, snapshots, restores and recount.
// The loaders report no result of their own; a load counts as done when it replaced the
// rows of the lists, which a loader does only after it has read its file.
class GlobalsWeekOperations : public WeekOperations
{
public:
    bool fullLoad(Session &session, Week week) override;
    bool listOnlyLoad(Session &session, Week week) override;
    void storeShownTicks(Session &session) override;
    void restoreTicks(Session &session, Week week) override;
    void recount(Session &session) override;
};

} // namespace varnolt
