#pragma once

#include "gui/updates/UpdateDialog.h"


namespace varnolt {

// Shown at start-up when this week's list file is missing, or cannot be read, or is no weekly
// list: asks whether the program may fetch the weekly lists. OK hands over to the download
// window; Quit (and Escape) ends the program at once. It beeps when it opens; Ctrl+W only
// beeps. The owner closes it when both lists have been installed meanwhile (by the launch
// check's download), since there is nothing left to ask.
class NoDataFilesAlert : public UpdateDialog
{
    Q_OBJECT

public:
    explicit NoDataFilesAlert(UpdatesCommands &owner);

    static const QString Heading;
    static const QString Message;
    // The texts when this week's file is there but cannot be shown: the message begins with
    // the problem (which file, and why).
    static const QString ProblemHeading;
    static QString problemMessage(const QString &problem);

    void setProblem(const QString &problem);

    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Quit

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
};

} // namespace varnolt
