#pragma once

#include "core/output/PullListPreparation.h"
#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// The alert a pull-list command shows when nothing is ticked: the program icon, a bold
// heading, a message and "OK". Its owner (OutputCommands) keeps at most one. Closing it ends
// it (finished() tells the owner at once); the next empty command makes a new one. Ctrl+W only
// beeps, and no key is consumed.
class NoChecksWindow : public AlertSheet
{
    Q_OBJECT

public:
    // Window-modal on parent when given; beeps through feedback, which must outlive it.
    explicit NoChecksWindow(const Feedback &feedback, QWidget *parent = nullptr);

    // Sets the command's texts and shows the alert in front, without waiting.
    void showCommand(PullListCommand command);
};

} // namespace varnolt
