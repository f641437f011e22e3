#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

class AppPaths;

// Installing downloaded weekly lists into "Current Lists" and archiving the replaced week.
// Every step that could fail runs before anything changes: both new files are written in
// full and synced first, the old this-week list is archived next, and only then are the two
// files renamed into place. The two renames are one step as far as anyone can see:
//
// - "expected.txt.new" and then "shipping.txt.new" are the new files, each complete (written
//   through AtomicFile); once "shipping.txt.new" exists the install is decided, and an install
//   that was cut short (the program killed between the renames) is finished by
//   repairInterruptedInstall(), which the next check and the next start run.
// - "expected.txt.old" is a hard link to the next-week list being replaced, so that putting it
//   back after a failed rename needs no new space on a full disk; "shipping.txt.undo" marks
//   that such a put-back is under way, so that one cut short is finished the same way. Where
//   there was no next-week list, a failed install takes its own back to "expected.txt.new"
//   before it removes "shipping.txt.new", so an undo marker always comes with a kept list.
// - The repair acts on these names only when they hold what an install leaves there: a staged
//   list is a regular file of a list's size whose first line is its kind's prefix and a week,
//   and the undo marker counts only beside the kept list. A file planted at such a name never
//   becomes a list and never removes one.
//
// So no failure and no kill leaves "Current Lists" missing a file it had, holding half a
// file, or holding this week's list of one week and next week's of another.
namespace DataFileInstall {

struct Lists
{
    QByteArray shippingData; // the new "shipping.txt"
    QByteArray expectedData; // the new "expected.txt"
};

// The date stored in a list file: the text of its first line after the first ": " (up to a
// second ": "), trimmed; empty when the line holds no ": ".
QString storedDate(const QByteArray &listFile);

// Whether a stored date and the page's date name the same week: equal ignoring case, with
// every run of white space taken as one blank and the ends trimmed.
bool sameDate(const QString &stored, const QString &published);

// The archive name of a list file, YYYY-MM-DD from the date of its own first line, or empty
// when that line holds no valid date.
QString archiveName(const QByteArray &listFile);

enum class Decision {
    NoShippingFile, // nothing to compare with: the download takes over
    SameWeek,       // the stored week is the published one
    NewWeek,        // another week is published
    Unreadable,     // "shipping.txt" exists but cannot be read
    NotAWeeklyList, // "shipping.txt" is damaged or foreign: no week to compare with either
};

// Compares the stored this-week date with the page's date (sameDate).
Decision decide(const AppPaths &paths, const QString &shippingDate);

// Replaces both list files with lists. Returns false, with *error set for the user, when
// either could not be written; the old files are then as they were (or, when even putting
// them back failed, the new pair is completed by the next repairInterruptedInstall()).
bool installLists(const AppPaths &paths, const Lists &lists, QString *error = nullptr);

// Finishes an install that was cut short, forwards or backwards as it had got, so that the
// two lists are of one week again, and removes what an install leaves beside them. Nothing to
// do is success. Returns false, with *error set, when a rename it needs failed; it is safe to
// run again.
bool repairInterruptedInstall(const AppPaths &paths, QString *error = nullptr);

// A new week: archives the current "shipping.txt" under its own date (when that date is
// valid; an archive of the same name and bytes counts as done, other bytes get the next free
// name "YYYY-MM-DD-2" and so on, so no archive is ever overwritten), then installs lists.
// A failure to archive changes nothing. Returns false with *error set on any failure.
bool installNewWeek(const AppPaths &paths, const Lists &lists, QString *error = nullptr);

// Archives listFile into folder by archiveName; returns the archive's base name, or empty
// with *error set when it could not be written. With no valid date it archives nothing and
// returns empty with *error left empty.
QString archive(const QString &folder, const QByteArray &listFile, QString *error = nullptr);

} // namespace DataFileInstall
} // namespace varnolt
