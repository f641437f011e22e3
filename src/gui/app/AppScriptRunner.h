#pragma once

#include "core/app/ScriptRunner.h"

namespace varnolt {

class Session;

// The scripts as this program runs them: OpenSysPrefs opens our own preferences window on its
// Email pane, where the e-mail settings live. The two calendar scripts belong to the calendar
// store, which the program does not have yet; until then they do nothing (their callers, the
// calendar export, do not exist yet either).
class AppScriptRunner : public ScriptRunner
{
public:
    explicit AppScriptRunner(Session &session) : m_session(session) {}

    void run(Script script, const QList<ScriptParam> &params) override;

private:
    Session &m_session;
};

} // namespace varnolt
