#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// "Your system-wide email settings are incomplete!": what Send shows when no SMTP server is
// set. "OK" (accepted()) closes the sheet; its owner then closes the e-mail window and opens
// the program's Preferences on the Email pane, which the message names. "Cancel" only closes
// the sheet.
class EmailSettings : public AlertSheet
{
    Q_OBJECT

public:
    explicit EmailSettings(QWidget *parent = nullptr);

    static const QString Heading;
    static const QString Message;
};

} // namespace varnolt
