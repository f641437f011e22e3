#pragma once

#include "core/app/Session.h"
#include "core/mainwindow/WeekOperations.h"

#include <QList>
#include <QStringList>

namespace varnolt::test {

// Logs what a week switch asks for ("full:Next", "list:This", "restore:This", "store",
// "recount") and behaves as the loaders do: a full load of a week whose file is there sets
// that week's two flags; a missing week changes nothing and reports false.
class LoggingWeekOperations : public WeekOperations
{
public:
    QList<Week> missing;
    QStringList log;

    static QString name(Week w) { return w == Week::This ? QStringLiteral("This") : QStringLiteral("Next"); }

    bool fullLoad(Session &s, Week w) override
    {
        log << QStringLiteral("full:") + name(w);
        if (missing.contains(w))
            return false;
        (w == Week::This ? s.main.twLoaded : s.main.nwLoaded) = true;
        (w == Week::This ? s.main.twPressed : s.main.nwPressed) = true;
        return true;
    }
    bool listOnlyLoad(Session &, Week w) override
    {
        log << QStringLiteral("list:") + name(w);
        return !missing.contains(w);
    }
    void storeShownTicks(Session &) override { log << QStringLiteral("store"); }
    void restoreTicks(Session &, Week w) override { log << QStringLiteral("restore:") + name(w); }
    void recount(Session &) override { log << QStringLiteral("recount"); }
};

} // namespace varnolt::test
