#pragma once

#include "gui/updates/DataFileWindow.h"

namespace varnolt {

// The weekly data-file check: created hidden at launch (when the setting asks for it) or
// shown by the menu command; its job starts 10 ms after creation. A new week is archived,
// installed and shown without a message; the same week closes the window, telling the user
// only when it is visible; without "shipping.txt" the download takes over. A failure is
// shown in a visible window and ends a hidden one silently, except lists that could not be
// written, which show the window.
class DataFileUpdate : public DataFileWindow
{
    Q_OBJECT

public:
    explicit DataFileUpdate(UpdatesCommands &owner);

    static const QString CurrentHeading;
    static const QString CurrentMessage;

private:
    void installed();
    void current();
    void downloadNeeded();
    void failed(const QString &reason);
};

} // namespace varnolt
