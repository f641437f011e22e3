#include "core/mail/CurlSmtpTransport.h"

#include "core/mail/CurlSmtpSession.h"

#include "core/common/WorkerThreads.h"

#include <mutex>

namespace varnolt {

// What the transport and one transfer task share. The task posts to receiver only while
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

CurlSmtpTransport::CurlSmtpTransport(WorkerThreads &workers, QObject *parent)
    : SmtpTransport(parent)
    , m_workers(workers)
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
    SmtpFailure notStarted;
    notStarted.kind = SmtpFailure::Kind::CouldNotStart;
    notStarted.server = QString::fromLatin1(job.server.host);
    notStarted.port = job.server.port;
    auto link = std::make_shared<Link>(std::move(job));
    link->receiver = this;
    m_current = link;
    const WorkerThreads::Start start = m_workers.tryStart([link]() mutable {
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
    });
    if (start != WorkerThreads::Start::Started) {
        // Every worker is still busy (transfers being ended), or the system made no thread.
        // Reported after send() has returned, in the order of any other failure.
        notStarted.noThread = start == WorkerThreads::Start::NoThread;
        QMetaObject::invokeMethod(
            this, [this, id = link.get(), notStarted] { finish(id, false, notStarted); },
            Qt::QueuedConnection);
    }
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

} // namespace varnolt
