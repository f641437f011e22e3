#include "core/common/WorkerThreads.h"

#include "core/platform/TextCut.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace varnolt {

namespace {

// The system keeps a thread's name in 15 bytes; a longer one is refused whole.
constexpr qsizetype MaxThreadNameBytes = 15;

// What a new thread is handed: its owner and its first task.
struct ThreadStart
{
    WorkerThreads *owner;
    WorkerThreads::Task first;
};

timespec realTimeIn(qint64 msecs)
{
    timespec at = {};
    ::clock_gettime(CLOCK_REALTIME, &at);
    at.tv_sec += msecs / 1000;
    at.tv_nsec += (msecs % 1000) * 1000 * 1000;
    if (at.tv_nsec >= 1000 * 1000 * 1000) {
        ++at.tv_sec;
        at.tv_nsec -= 1000 * 1000 * 1000;
    }
    return at;
}

} // namespace

WorkerThreads::WorkerThreads(QString name, int maxThreads)
    : m_name(utf8Cut(name.toUtf8(), MaxThreadNameBytes))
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
    joinEndedThreads();
    auto start = std::make_unique<ThreadStart>(ThreadStart{this, std::move(task)});
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, &WorkerThreads::threadMain, start.get()) == 0) {
        start.release(); // the thread's now
        // Named from here, so the system lists it by name as soon as this returns.
        ::pthread_setname_np(thread, m_name.constData());
        m_threads.push_back(thread);
        return Start::Started;
    }
    bool queued = false;
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
        // A worker still running takes the queue before it ends (it checks under this lock).
        if (ifNoThread == IfNoThread::QueueBehindRunning && m_running > 0) {
            m_queue.push_back(std::move(start->first));
            queued = true;
        }
    }
    m_done.notify_all();
    return queued ? Start::Started : Start::NoThread;
}

void *WorkerThreads::threadMain(void *raw)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart *>(raw));
    WorkerThreads *owner = start->owner;
    Task first = std::move(start->first);
    start.reset();
    owner->runWorker(std::move(first));
    return nullptr;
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

// Joins the threads that have already ended, without waiting for any, so a long run does not
// keep the stacks of its past transfers.
void WorkerThreads::joinEndedThreads()
{
    std::erase_if(m_threads, [](pthread_t thread) {
        return ::pthread_tryjoin_np(thread, nullptr) == 0;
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
    while (!m_threads.empty()) {
        const pthread_t thread = m_threads.back();
        if (deadline.isForever()) {
            ::pthread_join(thread, nullptr);
        } else {
            const timespec until = realTimeIn(deadline.remainingTime());
            if (::pthread_timedjoin_np(thread, nullptr, &until) != 0)
                return false;
        }
        m_threads.pop_back();
    }
    return true;
}

} // namespace varnolt
