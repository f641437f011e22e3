/*
 * Only OpenSysPrefs is handled, by opening the preferences on its Email pane; any other script
 * does nothing.
 */
#include "gui/app/AppScriptRunner.h"

#include "gui/prefs/PrefsCommands.h"

namespace varnolt {

void AppScriptRunner::run(Script script, const QList<ScriptParam> &params)
{
    switch (script) {
    case Script::OpenSysPrefs:
        m_prefs.openOnPane(PreferencesWindow::Email);
        break;
    }
}

} // namespace varnolt
