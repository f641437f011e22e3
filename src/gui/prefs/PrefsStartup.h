#pragma once

class QWidget;

namespace varnolt {

class PrefsAlert;
class Session;
struct PrefsReadResult;

namespace Globals {

// Start-up's follow-up to PrefsRead, for the code that can show windows: shows PrefsAlert
// when only the old preferences file was found (and returns it), and tells the user (through
// the session's prompter) when the preferences file could not be read and the defaults are
// used.
PrefsAlert *ReportPrefsRead(Session &session, const PrefsReadResult &result,
                            QWidget *parent = nullptr);

} // namespace Globals
} // namespace varnolt
