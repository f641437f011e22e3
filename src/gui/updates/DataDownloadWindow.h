#pragma once

#include "gui/updates/DataFileWindow.h"

namespace varnolt {

// The first-time and forced download of both weekly lists. Its job starts when the window
// is created; once both lists are installed it waits a second, closes and loads this week.
// A failure is shown in the window and changes no file. Ctrl+W only beeps.
class DataDownloadWindow : public DataFileWindow
{
    Q_OBJECT

public:
    explicit DataDownloadWindow(UpdatesCommands &owner);

    static const QString Heading;
    static const QString Explanation;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer3_Action();
};

} // namespace varnolt
