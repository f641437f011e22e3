#pragma once

#include "gui/updates/UpdateDialog.h"


namespace varnolt {

// "Your copy is up to date": the ending of the program-version check, and of the data-file
// check with its own wording. It leaves a version check that is still under way alone: that
// check closes its own window when it ends.
class NoUpdateWindow : public UpdateDialog
{
    Q_OBJECT

public:
    explicit NoUpdateWindow(UpdatesCommands &owner);

    static const QString Heading;
    static const QString Message;

    // Puts in a heading and a message (the data-file check's wording, or the program check's
    // again) and shows the dialog.
    void showWording(const QString &heading, const QString &message);
};

} // namespace varnolt
