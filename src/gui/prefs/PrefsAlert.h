#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// Tells a user of the previous version that the old preferences file cannot be used and the
// settings are back to their defaults. Shown once at start-up, when only "Varnolt
// Preferences" exists; it changes no file, and nothing waits for it.
class PrefsAlert : public AlertSheet
{
    Q_OBJECT

public:
    // A new alert, shown (application-modal, not blocking) and brought to the front. It
    // deletes itself when closed. Start-up shows it once at most.
    static PrefsAlert *showAlert(QWidget *parent = nullptr);

    static const QString Heading;
    static const QString Message;

private:
    explicit PrefsAlert(QWidget *parent);
};

} // namespace varnolt
