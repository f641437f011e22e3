#pragma once

#include <QString>

namespace varnolt {

// What Globals::PrefsRead found, for the start-up code that can show windows.
struct PrefsReadResult
{
    enum class Source {
        File,           // the settings come from "Varnolt 1.5 Preferences"
        Defaults,       // there was no such file
        UnreadableFile, // the file exists but could not be read or deciphered: defaults
    };

    Source source = Source::Defaults;
    // Only the previous version's "Varnolt Preferences" exists: show PrefsAlert.
    bool showOldPrefsAlert = false;
    // For an unreadable file that could still be copied: where the copy was kept, so that the
    // next write (which replaces the file with the defaults) loses nothing.
    QString keptCopy;

    // What the user is told about an unreadable file: the heading and the message; both empty
    // for the other sources.
    QString heading() const;
    QString message() const;
};

} // namespace varnolt
