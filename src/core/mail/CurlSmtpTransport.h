#pragma once

#include "core/mail/SmtpTransport.h"

#include <memory>

class QThreadPool;

namespace varnolt {

// The real transport: each transfer runs a CurlSmtpSession as a task of pool, which owns a
// copy of the job and reports back through queued calls. The pool belongs to the mail
// subsystem, outlives every transport and is waited for when the program ends. Cancelling or
// destroying the transport stops the transfer at once and never waits for it; the task ends
// by itself. When the pool cannot take the task, the send ends as a failed send
// (SmtpFailure::Kind::CouldNotStart), reported like any other failure.
class CurlSmtpTransport : public SmtpTransport
{
    Q_OBJECT

public:
    explicit CurlSmtpTransport(QThreadPool &pool, QObject *parent = nullptr);
    ~CurlSmtpTransport() override;

    bool send(SmtpJob job) override;
    bool isBusy() const override { return bool(m_current); }
    void cancel() override;

private:
    struct Link;

    void finish(const Link *link, bool sent, const SmtpFailure &failure);

    QThreadPool &m_pool;
    std::shared_ptr<Link> m_current;
};

} // namespace varnolt
