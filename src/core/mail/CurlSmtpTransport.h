#pragma once

#include "core/mail/SmtpTransport.h"

#include <memory>

namespace varnolt {

// The real transport: each transfer runs a CurlSmtpSession on a thread of its own, which owns
// a copy of the job and reports back through queued calls. Cancelling or destroying the
// transport stops the transfer at once and never waits for it; the thread ends by itself.
class CurlSmtpTransport : public SmtpTransport
{
    Q_OBJECT

public:
    explicit CurlSmtpTransport(QObject *parent = nullptr);
    ~CurlSmtpTransport() override;

    bool send(SmtpJob job) override;
    bool isBusy() const override { return bool(m_current); }
    void cancel() override;

    // Transfer threads still running, in this process (those cancelled included).
    static int runningTransfers();
    // Waits up to msecs for every transfer thread to end; true when none is left. For the
    // end of the program, after the windows have cancelled theirs.
    static bool waitForTransfers(int msecs);

private:
    struct Link;

    void finish(const Link *link, bool sent, const SmtpFailure &failure);

    std::shared_ptr<Link> m_current;
};

} // namespace varnolt
