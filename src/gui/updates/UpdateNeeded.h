#pragma once

#include "gui/updates/UpdateDialog.h"

class QPushButton;

namespace varnolt {

// "A new version of Varnolt is available": Download opens the maker's download address in
// the browser; Cancel only closes. Creating it closes the version-check window.
class UpdateNeeded : public UpdateDialog
{
    Q_OBJECT

public:
    explicit UpdateNeeded(UpdatesCommands &owner);

    void setMessage(const QString &text);

    void PushButton1_Action(); // Download
};

} // namespace varnolt
