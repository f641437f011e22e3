#pragma once

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/WeekOperations.h"

#include <QList>
#include <QStringList>

namespace varnolt::test {

// Logs what a week switch asks for ("full:Next", "list:This", "restore:This", "store",
// "recount") and behaves as the loaders do: a full load of a week whose file is there sets
// that week's two flags in main; a missing week changes nothing and reports false with a
// reason.
class LoggingWeekOperations : public WeekOperations
{
public:
    explicit LoggingWeekOperations(MainWindowState &main) : m_main(main) {}

    QList<Week> missing;
    QStringList log;

    static QString name(Week w) { return w == Week::This ? QStringLiteral("This") : QStringLiteral("Next"); }

    bool fullLoad(Week w, QString *error) override
    {
        log << QStringLiteral("full:") + name(w);
        if (missing.contains(w))
            return missingFile(w, error);
        (w == Week::This ? m_main.twLoaded : m_main.nwLoaded) = true;
        (w == Week::This ? m_main.twPressed : m_main.nwPressed) = true;
        return true;
    }
    bool listOnlyLoad(Week w, QString *error) override
    {
        log << QStringLiteral("list:") + name(w);
        return !missing.contains(w) || missingFile(w, error);
    }
    void storeShownTicks() override { log << QStringLiteral("store"); }
    void restoreTicks(Week w) override { log << QStringLiteral("restore:") + name(w); }
    void recount() override { log << QStringLiteral("recount"); }

private:
    static bool missingFile(Week w, QString *error)
    {
        if (error)
            *error = QStringLiteral("The list of %1 week is missing.").arg(name(w));
        return false;
    }

    MainWindowState &m_main;
};

} // namespace varnolt::test
