#include "core/mail/CurlSmtpTransport.h"

#include "core/mail/CurlSmtpSession.h"

#include <chrono>
#include <condition_variable>
#include <thread>

namespace varnolt {

namespace {

std::mutex runningMutex;
std::condition_variable runningChanged;
int running = 0;

} // namespace

// What the transport and one transfer thread share. The thread posts to receiver only while
// holding mutex, and the transport clears receiver under the same lock before it goes away,
// so a post never reaches a destroyed object.
struct CurlSmtpTransport::Link
{
    explicit Link(SmtpJob job)
        : session(std::move(job))
    {
    }

    template<typename Call>
    void post(Call call)
    {
        const std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, [receiver = receiver, call] { call(receiver); },
                                      Qt::QueuedConnection);
    }

    CurlSmtpSession session;
    std::mutex mutex;
    CurlSmtpTransport *receiver = nullptr;
};

CurlSmtpTransport::CurlSmtpTransport(QObject *parent)
    : SmtpTransport(parent)
{
    CurlSmtpSession::initialiseLibrary();
}

CurlSmtpTransport::~CurlSmtpTransport()
{
    cancel();
}

bool CurlSmtpTransport::send(SmtpJob job)
{
    if (m_current)
        return false;
    auto link = std::make_shared<Link>(std::move(job));
    link->receiver = this;
    m_current = link;
    {
        const std::lock_guard lock(runningMutex);
        ++running;
    }
    std::thread([link]() mutable {
        const Link *id = link.get();
        const CurlSmtpSession::Outcome outcome = link->session.run([&] {
            link->post([id](CurlSmtpTransport *transport) {
                if (transport->m_current.get() == id)
                    Q_EMIT transport->connectionEstablished();
            });
        });
        if (!outcome.cancelled) {
            link->post([id, outcome](CurlSmtpTransport *transport) {
                transport->finish(id, outcome.sent, outcome.failure);
            });
        }
        link.reset();
        const std::lock_guard lock(runningMutex);
        --running;
        runningChanged.notify_all();
    }).detach();
    return true;
}

void CurlSmtpTransport::finish(const Link *link, bool sent, const SmtpFailure &failure)
{
    // A report from a transfer cancelled after it was posted.
    if (m_current.get() != link)
        return;
    m_current.reset();
    if (sent)
        Q_EMIT messageSent();
    else
        Q_EMIT failed(failure);
}

void CurlSmtpTransport::cancel()
{
    if (!m_current)
        return;
    {
        const std::lock_guard lock(m_current->mutex);
        m_current->receiver = nullptr;
    }
    m_current->session.cancel();
    m_current.reset();
}

int CurlSmtpTransport::runningTransfers()
{
    const std::lock_guard lock(runningMutex);
    return running;
}

bool CurlSmtpTransport::waitForTransfers(int msecs)
{
    std::unique_lock lock(runningMutex);
    return runningChanged.wait_for(lock, std::chrono::milliseconds(msecs), [] { return running == 0; });
}

} // namespace varnolt
