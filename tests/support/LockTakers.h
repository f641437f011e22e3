#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <linux/capability.h>
#include <sys/types.h>
#include <vector>

#include <gtest/gtest.h>

namespace varnolt::test {

constexpr uid_t Nobody = 65534;

// The lock file as an earlier copy may have left it, open to others: readable by them, in
// folders they may enter from root (the test's home) down, so that another user's program can
// open it and take its lock. Made, empty, where there is none.
::testing::AssertionResult leaveOpenToOthers(const QString &lock, const QString &root);

// A lock on the file as the system's list of locks gives it, in its order: its kind (FLOCK,
// POSIX, OFDLCK, ...) and the process that took it (-1 for an OFD lock, which no process owns).
struct ListedLock
{
    QByteArray kind;
    qint64 pid = 0;
};
QList<ListedLock> listedLocks(const QString &lock);

// The process the system's list of locks gives for the file's flock (the one that took it); 0
// when it lists none.
qint64 listedHolder(const QString &lock);

// A process's name as the system gives it, with its newline; empty when it cannot be read.
QByteArray commOf(pid_t pid);

// A child of the test that takes the lock and runs until the test lets it go (the destructor).
class LockTaker
{
public:
    struct How
    {
        // It stays this program, named "lock-taker", or runs this file (cat(1) under any name,
        // whose name the system takes from the file's) reading a pipe.
        QByteArray exe;
        // -1: it locks the file it opens itself, read-only, and keeps it open. Else the test's
        // open descriptor: it locks that, closes its own copy and runs on, the lock kept by the
        // test's copy while the system's list of locks still names the child.
        int handedOn = -1;
        // 0: the test's own (with no more rights than a user's program has); else it runs as
        // this user (and group).
        uid_t user = 0;
        // It forks a child (the keeper) that inherits its descriptor and runs as said above,
        // and ends: the list of locks still names the taker, whose number is then free.
        bool keptByChild = false;
        // With keptByChild, -1: the taker ends. Else, once its keeper is made, it closes its
        // copy of the descriptor and runs on with this many more open (of /dev/null), holding
        // nothing of the lock while the list of locks names it.
        int takerRunsOnWith = -1;
        // The lock it takes: Varnolt's, or a read lock of another kind on the whole file, as a
        // copying tool may take (a POSIX record lock, or one of the open file's own).
        enum class Kind { Flock, PosixRead, OfdRead };
        Kind kind = Kind::Flock;
    };

    LockTaker(const QString &lock, const How &how);
    ~LockTaker();

    LockTaker(const LockTaker &) = delete;
    LockTaker &operator=(const LockTaker &) = delete;

    // The taker, whom the system's list of locks names.
    pid_t pid() const { return m_pid; }
    // The process that holds the lock: the taker, or its keeper.
    pid_t holder() const { return m_holder; }

    // Whether the lock is held and the holder runs as it was told (a taker whose child keeps
    // the lock has ended and its number is free, unless it runs on): waited for, bounded.
    ::testing::AssertionResult ready();

private:
    [[noreturn]] void child(const char *path, const How &how);
    [[noreturn]] void run();
    [[noreturn]] void fail();

    QByteArray m_exe;
    bool m_keptByChild = false;
    bool m_takerRunsOn = false;
    int m_release[2] = {-1, -1};
    int m_status[2] = {-1, -1};
    pid_t m_pid = -1;
    pid_t m_holder = -1;
    bool m_reaped = false;
};

// flock(1) of util-linux holding the lock, as another program may: it takes the lock, runs cat
// without it and holds it until cat ends, which release() and the destructor bring about (the
// destructor kills it when it does not end within SystemViewBound).
class FlockHolder
{
public:
    explicit FlockHolder(const QString &lock);
    ~FlockHolder();

    FlockHolder(const FlockHolder &) = delete;
    FlockHolder &operator=(const FlockHolder &) = delete;

    // Whether flock(1) runs and the system's list of locks names it as the lock's holder:
    // waited for, bounded.
    ::testing::AssertionResult ready();
    qint64 pid() const { return m_flock.processId(); }
    // Ends cat, and flock(1) with it, which lets the lock go: waited for, bounded.
    ::testing::AssertionResult release();

private:
    QString m_lock;
    QProcess m_flock;
};

// A child of the test at a chosen process number: the number of a process that has ended,
// given again, as the system does once its numbers wrap around. Made by setting the number
// the system gave last (root only) and forking at once; when another program's fork takes the
// number in between, it is tried again once that program has ended. Runs until the
// destructor.
class ProcessAt
{
public:
    struct How
    {
        uid_t user = 0;    // as LockTaker's
        QString openFile;  // a file it keeps open (without locking it); empty: none
        QByteArray exe;    // as LockTaker's: empty, it stays this program, named "lock-reader"
    };

    ProcessAt(pid_t wanted, const How &how);
    ~ProcessAt();

    ProcessAt(const ProcessAt &) = delete;
    ProcessAt &operator=(const ProcessAt &) = delete;

    // Why the number cannot be chosen here (not root, no such setting); empty when it can.
    static QString unavailable();

    pid_t pid() const { return m_pid; }
    // Whether it runs at the wanted number as it was told: waited for, bounded.
    ::testing::AssertionResult ready() const;

private:
    QByteArray m_exe;
    pid_t m_wanted;
    int m_release[2] = {-1, -1};
    int m_status[2] = {-1, -1};
    pid_t m_pid = -1;
    QString m_error;
};

// In a child of the test: from now on it runs as user (and group), as a program that user
// started. As the test's own user (root), with no more rights than a user's program has, also
// in what it runs, so that a test that looks as a user looks (WithoutRights) may look into it.
bool becomeUser(uid_t user);

// This thread without some of root's rights, as a user's program runs: each thread has its own
// capabilities, so the rest of the test program keeps them, and this thread gets them back.
class WithoutRights
{
public:
    explicit WithoutRights(const std::vector<int> &rights);
    ~WithoutRights();
    bool ok() const { return m_ok; }

    WithoutRights(const WithoutRights &) = delete;
    WithoutRights &operator=(const WithoutRights &) = delete;

    // The rights a user's program runs without: looking into other users' processes and
    // passing over files' rights.
    static std::vector<int> ofAUser();

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
};

} // namespace varnolt::test
