#pragma once

#include "core/calendar/CalendarEntry.h"

#include <QString>

#include <stop_token>

namespace varnolt {

class AppPaths;

// The outcome of a change to the calendar file.
struct CalendarStoreResult
{
    enum Status {
        Done,        // the file holds the change
        Unusable,    // the file or its folder cannot be used; nothing was written
        WriteFailed, // the new file could not be written; the old one is untouched
        Stopped,     // stopped before anything was written (the program quits)
    };

    Status status = Done;
    QString path;   // the calendar file
    QString detail; // why, as a sentence for the user, when not Done
    int removed = 0;
    int added = 0;

    bool ok() const { return status == Done; }
};

// The program's own calendar: "Varnolt Calendar.ics" in the data folder, a standard
// iCalendar file that desktop calendars can subscribe to. Every change reads the file,
// edits its text (CalendarTextReplace: other programs' content stays as written) and
// replaces it atomically; a file that does not read is never written. Blocking file work:
// call it off the window's thread (CalendarExporter does).
class CalendarStore
{
public:
    static inline const QString FileName = QStringLiteral("Varnolt Calendar.ics");
    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;

    explicit CalendarStore(QString path);
    // The store in the data folder.
    static CalendarStore inDataFolder(const AppPaths &paths);

    const QString &path() const { return m_path; }
    QString folder() const;

    // Whether the store can be used (the presence check of the export): its folder exists
    // and is writable, and the file, when it exists, is a regular readable file that
    // CalendarTextReplace takes. *why says what is wrong otherwise, as a sentence about the
    // file ("The folder that holds it does not exist.").
    bool isUsable(QString *why = nullptr) const;

    // Removes the program's entries on date, then adds entries, in one write: a failure
    // leaves the file as it was. Entries of other programs and other dates are untouched.
    // A file isUsable() refuses is refused (Unusable) with the same sentence. A stop requested
    // before the write begins ends the change (Stopped) once the part of the file being read
    // is read; a write once begun is finished.
    CalendarStoreResult replaceEntries(const QDate &date, const CalendarEntries &entries,
                                       std::stop_token stop = {}) const;

private:
    // Checks the folder and reads the file's bytes (none for a missing file).
    bool read(QByteArray *bytes, QString *why) const;

    QString m_path;
};

} // namespace varnolt
