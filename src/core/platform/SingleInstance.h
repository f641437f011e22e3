#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace varnolt {

class AppPaths;

// One running copy of the program per user. Two copies would each write their own settings,
// selections and calendar over the other's, so the program holds a lock file in its data
// folder for the whole run. A lock left by a copy that is gone (a crash, a kill) is taken
// over: the lock names its process, and QLockFile checks that process is still running.
class SingleInstance
{
public:
    enum class Result {
        Acquired,       // this is the one running copy
        HeldByAnother,  // another copy runs: this one must tell the user and quit
        Unavailable,    // no lock can be made (the data folder cannot be written): run anyway
    };

    explicit SingleInstance(const AppPaths &paths);
    ~SingleInstance(); // releases the lock

    // Tries once to take the lock, without waiting.
    Result acquire();

    // The lock file, in the data folder.
    static QString lockPath(const AppPaths &paths);
    // What the second copy tells the user before it quits: the heading and the message.
    static const QString AlreadyRunning;
    static const QString AlreadyRunningMessage;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace varnolt
