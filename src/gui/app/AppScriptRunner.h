#pragma once

#include "core/app/ScriptRunner.h"

namespace varnolt {

class PrefsCommands;

// The scripts as this program runs them: OpenSysPrefs opens our own preferences window on its
// Email pane, where the e-mail settings live.
class AppScriptRunner : public ScriptRunner
{
public:
    // prefs must outlive the runner.
    explicit AppScriptRunner(PrefsCommands &prefs) : m_prefs(prefs) {}

    void run(Script script, const QList<ScriptParam> &params) override;

private:
    PrefsCommands &m_prefs;
};

} // namespace varnolt
