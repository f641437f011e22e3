#include "gui/app/AppScriptRunner.h"

#include "gui/prefs/PrefsCommands.h"

namespace varnolt {

void AppScriptRunner::run(Script script, const QList<ScriptParam> &params)
{
    switch (script) {
    case Script::OpenSysPrefs:
        m_prefs.openOnPane(PreferencesWindow::Email);
        break;
    case Script::iCalAddEvents:
    case Script::iCalDeleteEvents:
        // Not built yet: the program's calendar (.ics) store.
        break;
    }
}

} // namespace varnolt
