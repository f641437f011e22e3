#pragma once

namespace varnolt {

class Session;

namespace Globals {

// The quit sequence: writes the preferences (with the main window's geometry as it stands),
// then the remembered selections of both weeks, then ends the event loop with exit code 0.
// Runs once per session however it is reached (the Quit command, closing the main window,
// the desktop's own quit); later calls return at once. A file that cannot be written is
// reported through the session's prompter and the quit goes on. Either file is written only
// when start-up has read it (Session::prefsRead, Session::rememberedRead); the remembered
// selections only once this week's or next week's list has been loaded.
void DoQuit(Session &session);

// The quit sequence's writes for an end that the platform forces on the program (the display
// connection lost): the same files on the same conditions, but nothing can be shown any more,
// so a file that cannot be written is only logged, and the event loop is left alone (the
// platform ends the process). Counts as the quit: it runs once, and never after DoQuit.
void KeepBeforeForcedEnd(Session &session);

} // namespace Globals
} // namespace varnolt
