#include "core/mainwindow/WeekSwitch.h"

#include "core/app/Session.h"

namespace varnolt {

WeekSwitch::WeekSwitch(Session &session, WeekOperations &operations)
    : m_session(session)
    , m_ops(operations)
{
}

std::optional<Week> WeekSwitch::shownWeek(const MainWindowState &main)
{
    if (main.twPressed)
        return Week::This;
    if (main.nwPressed)
        return Week::Next;
    return std::nullopt;
}

WeekSwitch::Outcome WeekSwitch::show(Week week, Path path)
{
    MainWindowState &main = m_session.main;
    const bool thisWeek = week == Week::This;
    const bool button = path == Path::ButtonOrMenu;

    // The week on screen is the one the ticks are stored for (this week when both flags are
    // set), so that is the one whose button only beeps.
    if (button && shownWeek(main) == week) {
        m_session.beep();
        m_session.printWindow.armTimer1();
        return Outcome::AlreadyShown;
    }

    m_ops.storeShownTicks(m_session);

    bool loaded = false;
    if (!(thisWeek ? main.twLoaded : main.nwLoaded)) {
        loaded = m_ops.fullLoad(m_session, week);
    } else if (m_ops.listOnlyLoad(m_session, week)) {
        m_ops.restoreTicks(m_session, week);
        loaded = true;
    }
    if (button)
        m_session.printWindow.armTimer1();
    if (!loaded) {
        m_session.beep();
        return Outcome::Unavailable;
    }

    m_session.playSound(Sound::Tink);
    // The flags change only after the load and restore, which run as for the week left.
    main.twPressed = thisWeek;
    main.nwPressed = !thisWeek;
    return Outcome::Shown;
}

void WeekSwitch::userTicked()
{
    m_ops.recount(m_session);
    m_ops.storeShownTicks(m_session);
}

} // namespace varnolt
