#pragma once

#include "core/platform/LockHolderSearch.h"

#include <QString>

namespace varnolt {

class AppPaths;

// One running copy of the program per user. Two copies would each write their own settings,
// selections and calendar over the other's, so the program holds a lock in its data folder
// for the whole run: an exclusive flock() on the open file "Varnolt.lock". The system lets
// go of it when the process ends however it ends (a crash, a kill, a power loss), so what
// the file holds, its age and who made it never matter, and the file itself is left in place.
// Whoever can open the file can lock it, so it is the user's alone (0600): made so, and made
// so again when taken. A lock file left open to others by an earlier copy may still be held by
// another user's program, which this user cannot quit: the way out is to remove the file.
// On a home shared over NFS the lock is the server's, so a copy on another machine counts.
class SingleInstance
{
public:
    enum class Result {
        Acquired,           // this is the one running copy
        HeldByAnother,      // another copy runs (or a holder that cannot be seen from here,
                            // such as one on another machine): tell the user and quit
        HeldByOtherProgram, // a program that is not Varnolt holds the lock: tell the user,
                            // naming it, and quit
        HeldByOtherUser,    // a program that cannot be seen holds the lock, which may be one of
                            // another user's that the user cannot quit: tell the user, naming
                            // that user as a possibility, with command(), and quit
        Undecided,          // something else stands at the lock's name: message() and
                            // command() say what to do
        Unavailable,        // no lock can be made (no file system locks, or the data folder
                            // cannot be written): run anyway, message() says so when it matters
    };

    explicit SingleInstance(const AppPaths &paths);
    ~SingleInstance(); // releases the lock

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Tries once to take the lock, without waiting: nothing at the lock's name is opened
    // before it is known to be a regular file, so a FIFO or a device there never blocks it.
    Result acquire();

    // For the held and Undecided results, what the user is told before this copy quits: who
    // holds the lock, as far as the system tells (a process one of whose descriptors holds it,
    // by the printable characters of its process name), or the lock's full name and what stands
    // there. For Unavailable, empty, or why no copy can be kept from starting (the program then
    // runs on). The heading goes with the message.
    QString heading() const { return m_heading; }
    QString message() const { return m_message; }
    // For Undecided, the shell command that removes what stands at the lock's name, and for
    // HeldByOtherUser the one that removes the lock file, which the message leads up to; shown
    // whole on a line of its own. Else empty.
    QString command() const { return m_command; }

    // The lock file, in the data folder.
    static QString lockPath(const AppPaths &paths);
    // What the second copy tells the user before it quits: the heading and the message.
    static const QString AlreadyRunning;
    static const QString AlreadyRunningMessage;

private:
    // The lock on the file is held: says by whom, as far as the system tells (LockHolderSearch
    // found it, or found none).
    Result held(const LockHolderSearch::Found &found);
    // Something that is no lock file stands at the name: why completes "Its lock file … ".
    Result undecided(const QString &why, bool folder);

    QString m_path;
    QString m_heading;
    QString m_message;
    QString m_command;
    int m_fd = -1;
};

} // namespace varnolt
