#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <pthread.h>

namespace varnolt {

// The threads a subsystem owns for its blocking work (the mail's transfers, the calendar's
// store changes). A thread runs its task, then any queued ones, and ends when the queue is
// empty; the owner joins every thread when it is destroyed, so once it is gone every worker has
// ended its work and been joined: none is left running or unjoined. (The system may list a
// joined thread a moment longer: a join returns when the kernel clears the thread's id, early
// in its exit, before the thread leaves /proc.)
//
// Not a QThreadPool: when the system cannot create a thread (too many threads, no memory),
// Qt 6.4's pool still accepts the task, never runs it and never returns from waitForDone().
// Here the caller is told, and can report the work as not done. Not QThread either: its
// threads are detached, so its wait() returns while the system still runs the thread.
//
// Start and wait from the owner's thread only; the tasks run on the workers.
class WorkerThreads
{
public:
    using Task = std::function<void()>;
    enum class Start {
        Started,  // running, or queued behind running tasks
        AllBusy,  // tryStart(): maxThreads tasks are running
        NoThread, // the system could not create a thread; the task was dropped
    };

    // name is what the threads are called in the system's thread list (its first 15 bytes).
    explicit WorkerThreads(QString name, int maxThreads = 1);
    // Waits for the running and queued tasks.
    ~WorkerThreads();

    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    // Runs task at once on a thread of its own, or drops it and says why not.
    Start tryStart(Task task);
    // Runs task at once when fewer than maxThreads are running, else after the tasks before
    // it. NoThread only when the task would never run: no thread could be made and none is
    // running to take it from the queue.
    Start start(Task task);

    // True when every task has ended and every thread has been joined, as at the destructor;
    // false when msecs (-1: no limit) passed first.
    bool waitForDone(int msecs = -1);

    void setMaxThreadCount(int maxThreads);
    // Tasks running now.
    int activeThreadCount() const;

private:
    static void *threadMain(void *start);
    void runWorker(Task first);
    enum class IfNoThread { Drop, QueueBehindRunning };
    Start startThread(Task task, IfNoThread ifNoThread);
    void joinEndedThreads();

    const QByteArray m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    std::deque<Task> m_queue;
    int m_maxThreads;
    int m_running = 0; // threads that have taken a task and not yet ended
    std::vector<pthread_t> m_threads; // made and not yet joined; the owner's thread only
};

} // namespace varnolt
