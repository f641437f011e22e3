/*
 * Reports start-up's preferences read: the old-file alert when the result flags it, then the
 * prompter's message when the result has a heading, so both can appear together.
 */
#include "gui/prefs/PrefsStartup.h"

#include "core/app/Session.h"
#include "core/prefs/PrefsReadResult.h"
#include "gui/prefs/PrefsAlert.h"

namespace varnolt::Globals {

PrefsAlert *ReportPrefsRead(Session &session, const PrefsReadResult &result, QWidget *parent)
{
    PrefsAlert *alert = result.showOldPrefsAlert ? PrefsAlert::showAlert(parent) : nullptr;
    if (const QString heading = result.heading(); !heading.isEmpty())
        session.prompter().showMessage(heading, result.message());
    return alert;
}

} // namespace varnolt::Globals
