#include "core/mainwindow/WeekSwitch.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/platform/Feedback.h"

namespace varnolt {

WeekSwitch::WeekSwitch(MainWindowState &main, PrintWindow &printWindow, const Feedback &feedback,
                       WeekOperations &operations)
    : m_main(main)
    , m_printWindow(printWindow)
    , m_feedback(feedback)
    , m_ops(operations)
{
}

WeekSwitch::Outcome WeekSwitch::show(Week week, Path path, QString *error)
{
    const bool thisWeek = week == Week::This;
    const bool button = path == Path::ButtonOrMenu;

    // A button or menu item beeps when its own week's shown flag is set (both beep while
    // both flags are).
    if (button && (thisWeek ? m_main.twPressed : m_main.nwPressed)) {
        m_feedback.beep();
        m_printWindow.armTimer1();
        return Outcome::AlreadyShown;
    }

    m_ops.storeShownTicks();
    // The button and menu path sounds before the load, the key path after it.
    if (button)
        m_feedback.play(Sound::Tink);

    bool loaded = false;
    if (!(thisWeek ? m_main.twLoaded : m_main.nwLoaded)) {
        loaded = m_ops.fullLoad(week, error);
    } else if (m_ops.listOnlyLoad(week, error)) {
        m_ops.restoreTicks(week);
        loaded = true;
    }
    if (button)
        m_printWindow.armTimer1();
    if (!loaded) {
        m_feedback.beep();
        return Outcome::Unavailable;
    }

    if (!button)
        m_feedback.play(Sound::Tink);
    // The flags change only after the load and restore, which run as for the week left.
    m_main.twPressed = thisWeek;
    m_main.nwPressed = !thisWeek;
    return Outcome::Shown;
}

void WeekSwitch::userTicked()
{
    m_ops.recount();
    m_ops.storeShownTicks();
}

} // namespace varnolt
