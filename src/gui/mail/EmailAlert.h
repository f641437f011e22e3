#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// "You didn't enter a valid email address!": what Send shows when the To text is not one
// address, or (with the Preferences message) when the settings hold no usable sender. "OK"
// closes it; the e-mail window stays as it was.
class EmailAlert : public AlertSheet
{
    Q_OBJECT

public:
    explicit EmailAlert(QWidget *parent = nullptr);

    static const QString Heading;
    static const QString ToMessage;          // the standing message
    static const QString PreferencesMessage; // no (usable) sender address in the settings
};

} // namespace varnolt
