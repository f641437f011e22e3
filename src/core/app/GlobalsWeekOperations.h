#pragma once

#include "core/mainwindow/WeekOperations.h"

namespace varnolt {

class Session;

// The week operations of the program: the Globals loaders, snapshots, restores and recount
// on one session, which must outlive this object.
class GlobalsWeekOperations : public WeekOperations
{
public:
    explicit GlobalsWeekOperations(Session &session) : m_session(session) {}

    bool fullLoad(Week week, QString *error) override;
    bool listOnlyLoad(Week week, QString *error) override;
    void storeShownTicks() override;
    void restoreTicks(Week week) override;
    void recount() override;

private:
    Session &m_session;
};

} // namespace varnolt
