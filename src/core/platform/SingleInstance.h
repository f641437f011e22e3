#pragma once

#include <QString>

namespace varnolt {

class AppPaths;

// One running copy of the program per user. Two copies would each write their own settings,
// selections and calendar over the other's, so the program holds a lock in its data folder
// for the whole run: an exclusive flock() on the open file "Varnolt.lock". The system lets
// go of it when the process ends however it ends (a crash, a kill, a power loss), so what
// the file holds, its age and who made it never matter, and the file itself is left in place.
// On a home shared over NFS the lock is the server's, so a copy on another machine counts.
class SingleInstance
{
public:
    enum class Result {
        Acquired,       // this is the one running copy
        HeldByAnother,  // another copy runs: this one must tell the user and quit
        Undecided,      // something else stands at the lock's name: message() says what to do
        Unavailable,    // no lock can be made (no file system locks, or the data folder
                        // cannot be written): run anyway, message() says so when it matters
    };

    explicit SingleInstance(const AppPaths &paths);
    ~SingleInstance(); // releases the lock

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Tries once to take the lock, without waiting: nothing at the lock's name is opened
    // before it is known to be a regular file, so a FIFO or a device there never blocks it.
    Result acquire();

    // For Undecided, what the user is told before this copy quits: the lock's full name and
    // how to remove what stands there. For Unavailable, empty, or why no copy can be kept
    // from starting (the program then runs on). The heading goes with the message.
    QString heading() const { return m_heading; }
    QString message() const { return m_message; }

    // The lock file, in the data folder.
    static QString lockPath(const AppPaths &paths);
    // What the second copy tells the user before it quits: the heading and the message.
    static const QString AlreadyRunning;
    static const QString AlreadyRunningMessage;

private:
    QString m_path;
    QString m_heading;
    QString m_message;
    int m_fd = -1;
};

} // namespace varnolt
