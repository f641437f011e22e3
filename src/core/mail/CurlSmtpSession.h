#pragma once

#include "core/mail/SmtpFailure.h"
#include "core/mail/SmtpJob.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace varnolt {

// One SMTP transfer through libcurl, run to its end on the calling (worker) thread. STARTTLS
// is used whenever the server offers it and required when the job's credentials must not
// travel in clear; the server's certificate is verified. cancel() may be called from any
// thread and stops run() at once, whatever phase it is in.
class CurlSmtpSession
{
public:
    struct Outcome
    {
        bool sent = false;
        bool cancelled = false;
        SmtpFailure failure; // when neither sent nor cancelled
    };

    explicit CurlSmtpSession(SmtpJob job);
    CurlSmtpSession(const CurlSmtpSession &) = delete;
    CurlSmtpSession &operator=(const CurlSmtpSession &) = delete;

    // Blocks until the server accepted the message, the transfer failed or it was cancelled.
    // greeted is called once, on this thread, when the server's greeting has arrived.
    Outcome run(const std::function<void()> &greeted);

    void cancel();

    // libcurl's process-wide set-up; call once on the main thread before the first run().
    static void initialiseLibrary();

    // What libcurl's callbacks work on during run(); internal.
    struct Transfer;
    int openSocket(int domain, int type, int protocol);
    int closeSocket(int socket);

private:

    SmtpJob m_job;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    // Guarded by m_mutex: the CURLM of the running transfer and its open sockets, which
    // cancel() shuts down so that a wait inside libcurl ends at once.
    void *m_multi = nullptr;
    std::vector<int> m_sockets;
};

} // namespace varnolt
