#pragma once

#include "gui/updates/UpdateDialog.h"

class QLabel;

namespace varnolt {

// "Your copy is up to date": the ending of the program-version check, and of the data-file
// check with its own wording. Creating it closes the version-check window.
class NoUpdateWindow : public UpdateDialog
{
    Q_OBJECT

public:
    explicit NoUpdateWindow(UpdatesCommands &owner);

    static const QString Heading;
    static const QString Message;

    // The data-file check's use: its heading and message, then shown.
    void showDataFileWording(const QString &heading, const QString &message);

private:
    QLabel *m_heading;
    QLabel *m_message;
};

} // namespace varnolt
