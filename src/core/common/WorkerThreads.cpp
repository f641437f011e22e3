#include "core/common/WorkerThreads.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace varnolt {

WorkerThreads::WorkerThreads(QString name, int maxThreads)
    : m_name(std::move(name))
    , m_maxThreads(std::max(1, maxThreads))
{
}

WorkerThreads::~WorkerThreads()
{
    waitForDone();
}

void WorkerThreads::setMaxThreadCount(int maxThreads)
{
    const std::lock_guard lock(m_mutex);
    m_maxThreads = std::max(1, maxThreads);
}

int WorkerThreads::activeThreadCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

WorkerThreads::Start WorkerThreads::tryStart(Task task)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_running >= m_maxThreads)
            return Start::AllBusy;
        ++m_running;
    }
    return startThread(std::move(task), IfNoThread::Drop);
}

WorkerThreads::Start WorkerThreads::start(Task task)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_running >= m_maxThreads) {
            // A running worker takes it when its task ends; it only ends with the queue empty.
            m_queue.push_back(std::move(task));
            return Start::Started;
        }
        ++m_running;
    }
    return startThread(std::move(task), IfNoThread::QueueBehindRunning);
}

// Called with m_running already counting the new thread.
WorkerThreads::Start WorkerThreads::startThread(Task task, IfNoThread ifNoThread)
{
    removeEndedThreads();
    Task kept = task; // the task back, should the thread not start
    auto thread = std::unique_ptr<QThread>(
        QThread::create([this, first = std::move(task)]() mutable { runWorker(std::move(first)); }));
    thread->setObjectName(m_name);
    thread->start();
    // QThread::start() reports a failed pthread_create only by leaving the thread neither
    // running nor finished.
    if (thread->isRunning() || thread->isFinished()) {
        m_threads.push_back(std::move(thread));
        return Start::Started;
    }
    thread.reset();
    bool queued = false;
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
        // A worker still running takes the queue before it ends (it checks under this lock).
        if (ifNoThread == IfNoThread::QueueBehindRunning && m_running > 0) {
            m_queue.push_back(std::move(kept));
            queued = true;
        }
    }
    m_done.notify_all();
    return queued ? Start::Started : Start::NoThread;
}

void WorkerThreads::runWorker(Task first)
{
    Task task = std::move(first);
    for (;;) {
        task();
        task = nullptr; // its captures go before the next task or the end
        std::unique_lock lock(m_mutex);
        if (m_queue.empty()) {
            --m_running;
            lock.unlock();
            m_done.notify_all();
            return;
        }
        task = std::move(m_queue.front());
        m_queue.pop_front();
    }
}

void WorkerThreads::removeEndedThreads()
{
    std::erase_if(m_threads, [](const std::unique_ptr<QThread> &thread) {
        return thread->isFinished();
    });
}

bool WorkerThreads::waitForDone(int msecs)
{
    const QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                            : QDeadlineTimer(msecs));
    {
        std::unique_lock lock(m_mutex);
        const auto idle = [this] { return m_running == 0; };
        if (deadline.isForever()) {
            m_done.wait(lock, idle);
        } else if (!m_done.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                    idle)) {
            return false;
        }
    }
    // Every task has ended; the threads are only leaving their run functions.
    for (const auto &thread : m_threads) {
        if (!thread->wait(deadline))
            return false;
    }
    m_threads.clear();
    return true;
}

} // namespace varnolt
