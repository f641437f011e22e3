#pragma once

#include "core/mail/SmtpTransport.h"

#include <memory>

namespace varnolt {

class WorkerThreads;

// The real transport: each transfer runs a CurlSmtpSession as a task of workers, which owns a
// copy of the job and reports back through queued calls. The workers belong to the mail
// subsystem, outlive every transport and are waited for when the program ends. Cancelling or
// destroying the transport stops the transfer at once and never waits for it; the task ends
// by itself. When no worker can take the task (all busy, or no thread could be made), the
// send ends as a failed send (SmtpFailure::Kind::CouldNotStart), reported like any other
// failure.
class CurlSmtpTransport : public SmtpTransport
{
    Q_OBJECT

public:
    explicit CurlSmtpTransport(WorkerThreads &workers, QObject *parent = nullptr);
    ~CurlSmtpTransport() override;

    bool send(SmtpJob job) override;
    bool isBusy() const override { return bool(m_current); }
    void cancel() override;

private:
    struct Link;

    void finish(const Link *link, bool sent, const SmtpFailure &failure);

    WorkerThreads &m_workers;
    std::shared_ptr<Link> m_current;
};

} // namespace varnolt
