#pragma once

#include "gui/updates/DataFileWindow.h"

namespace varnolt {

// The weekly data-file check: created hidden at launch (when the setting asks for it) or
// shown by the menu command; its job starts 10 ms after creation. A new week is archived,
// installed and shown without a message; the same week closes the window, telling the user
// only when it is visible; without "shipping.txt" the lists in hand are installed as the
// download installs them. A download asked for while it runs joins it (joinAsDownload()). A
// failure is shown in a visible window and ends a hidden one silently, except lists that
// could not be written, which show the window (unless the no-data-files alert is asking:
// its OK tries again in the download window, which tells what fails).
class DataFileUpdate : public DataFileWindow
{
    Q_OBJECT

public:
    explicit DataFileUpdate(UpdatesCommands &owner);

    static const QString CurrentHeading;
    static const QString CurrentMessage;

    // A download was asked for (the no-data-files alert's OK, a forced update): the running
    // check becomes it, installing both lists without comparing weeks, and is shown with the
    // download window's heading and explanation.
    void joinAsDownload();

private:
    void installed();
    void current();
    void downloaded();
    void failed(const QString &reason);
};

} // namespace varnolt
