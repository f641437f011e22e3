#pragma once

#include "gui/updates/UpdateDialog.h"

namespace varnolt {

// Shown at start-up when this week's list file is missing: asks whether the program may
// fetch the weekly lists. OK hands over to the download window; Quit (and Escape) ends the
// program at once. It beeps when it opens; Ctrl+W only beeps.
class NoDataFilesAlert : public UpdateDialog
{
    Q_OBJECT

public:
    explicit NoDataFilesAlert(UpdatesCommands &owner);

    static const QString Heading;
    static const QString Message;

    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Quit

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
};

} // namespace varnolt
