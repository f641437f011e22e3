#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

namespace varnolt {

// Who holds the start-up lock (an flock() on "Varnolt.lock"), as far as the system's view of
// the processes in /proc tells, without ever waiting on a file system. The list of locks
// (/proc/locks) names the process that took the lock, which may since have handed its
// descriptor on and ended, its number then another program's; so a process counts as the
// holder only when one of its own descriptors holds the lock, as that descriptor's entry in
// /proc/<pid>/fdinfo shows. Only an flock counts: a read lock of another kind (a copying
// tool's, say) is not Varnolt's. A descriptor is looked at further only when its link names a
// "Varnolt.lock", and then in that entry, which gives its mount and inode without asking the
// file system; none on another mount is followed to its file, so one that no longer answers
// (a lost network share, a FUSE daemon that stopped) is never waited on.
class LockHolderSearch
{
public:
    // The lock file, as the descriptor that met its lock shows it: read while that descriptor is
    // open. The descriptor must then be closed before find(): it holds nothing itself.
    struct LockFile
    {
        std::optional<qint64> mount; // its mount's ID (fdinfo's mnt_id); none: no /proc
        dev_t device = 0;
        quint64 inode = 0;
        // NFS takes an flock() as a lock of another kind, and lists it so.
        bool anyKind = false;
    };
    static LockFile lockFile(int fd);

    // The look's budget, in steps of what one descriptor costs (see the .cpp): a quarter of a
    // second at most. A test gives a smaller one, so that a process that spends it needs few
    // descriptors.
    static constexpr int MostSteps = 40000;

    explicit LockHolderSearch(const LockFile &file, int mostSteps = MostSteps);

    struct Found
    {
        qint64 holder = 0;         // a process one of whose descriptors holds the lock; 0: none
        qint64 listed = 0;         // the process the list of locks gives; 0: it lists none
        bool listedClosed = false; // where the listed one's descriptors lead is not ours to see
        bool complete = false;     // no holder, and every process of the user's was looked at
    };
    // The listed process, when it holds the lock; else the user's own process (not this one)
    // that does. Looks at no more than the budget's steps in all.
    Found find() const;

    // What a descriptor's fdinfo entry says of the lock file: whether the descriptor leads to it
    // (Unknown: the same mount, but a kernel that gives no inode, so only following it tells),
    // and whether it holds a lock of Varnolt's kind (any kind, where the file system shows
    // flocks as another).
    enum class Leads { ToTheFile, Elsewhere, Unknown };
    struct Entry
    {
        Leads leads = Leads::Elsewhere;
        bool holds = false;
    };
    static Entry readEntry(const QByteArray &fdinfo, const LockFile &file);

private:
    enum class Holds { Lock, Nothing, Unreadable };
    Holds holdsLock(qint64 pid, int &steps) const;
    Holds entryHolds(int fdinfo, int fds, const char *fd) const;
    qint64 listedTaker() const;

    LockFile m_file;
    int m_mostSteps;
};

} // namespace varnolt
