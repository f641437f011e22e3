#pragma once

#include "core/mainwindow/WeekOperations.h"


namespace varnolt {

class Feedback;
class MainWindowState;
class PrintWindow;

// Switches the main window between this week's and next week's list, and keeps each week's
// ticks across the switch. Two ways in: the week buttons and View menu items (which beep
// when the week's own shown flag is set, play Tink before the load and re-arm the date
// timer), and Ctrl with an arrow key (which reloads the week even when it is shown and plays
// Tink after the load).
//
// Every switch first stores the ticks of the week on screen as that week's own; an archived
// week's ticks are never stored over either week. A week loaded in full before comes back
// from its list with its stored ticks; otherwise it is loaded in full. A week whose list
// cannot be read leaves the window as it was, with a beep, and the loader's reason.
class WeekSwitch
{
public:
    enum class Path { ButtonOrMenu, Key };
    enum class Outcome {
        Shown,        // the week is now on screen
        AlreadyShown, // button or menu for the week on screen: beeped, nothing changed
        Unavailable,  // its list could not be read: beeped, nothing changed
    };

    // Switches the lists of main, re-arming the date timer of printWindow; beeps and the Tink
    // sound go through feedback. All must outlive the switch.
    WeekSwitch(MainWindowState &main, PrintWindow &printWindow, const Feedback &feedback,
               WeekOperations &operations);

    // On Unavailable, *error (when given) names the list and why it could not be read.
    Outcome show(Week week, Path path, QString *error = nullptr);

    // After the user ticked or unticked a row: recount, then store the ticks as the shown
    // week's (this week first when both flags are set); an archived week's ticks never
    // become either week's.
    void userTicked();

private:
    MainWindowState &m_main;
    PrintWindow &m_printWindow;
    const Feedback &m_feedback;
    WeekOperations &m_ops;
};

} // namespace varnolt
