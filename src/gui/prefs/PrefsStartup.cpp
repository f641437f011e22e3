#include "gui/prefs/PrefsStartup.h"

#include "core/app/Session.h"
#include "core/prefs/PrefsReadResult.h"
#include "gui/prefs/PrefsAlert.h"

namespace varnolt::Globals {

void ReportPrefsRead(Session &session, const PrefsReadResult &result, QWidget *parent)
{
    if (result.showOldPrefsAlert)
        PrefsAlert::showAlert(parent);
    if (const QString message = result.message(); !message.isEmpty())
        session.prompter().showMessage(message);
}

} // namespace varnolt::Globals
