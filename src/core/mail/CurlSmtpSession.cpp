/*
 * Sends one SMTP message on the calling thread with a libcurl easy handle driven by a multi
 * handle, so that cancel() from another thread can interrupt it. run() points the callbacks at a
 * Transfer on its stack or at this session. readMessage feeds the body, and debugCallback rebuilds
 * server replies and fires greeted on the first 220. progressCallback aborts once m_cancelled is
 * set, and the socket callbacks record each socket in m_sockets. cancel() sets the flag, wakes the
 * poll and shuts those sockets down under m_mutex. run() then turns the libcurl result and the
 * last error reply into an Outcome.
 */
#include "core/mail/CurlSmtpSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>
#include <memory>

namespace varnolt {

// The state libcurl's callbacks work on, owned by run().
struct CurlSmtpSession::Transfer
{
    // Both members are references, so the job and the callback must outlive the Transfer; run()
    // keeps it as a local for the whole transfer.
    Transfer(const SmtpJob &job, const std::function<void()> &greeted)
        : job(job)
        , greeted(greeted)
    {
    }

    const SmtpJob &job;
    const std::function<void()> &greeted;
    // Number of message bytes already handed to libcurl by readMessage.
    qsizetype offset = 0;
    bool greetingSeen = false;
    QByteArray pending;      // a reply line not yet complete
    QByteArray currentReply; // lines of a multi-line reply so far
    QByteArray lastReply;    // the last complete reply
    QByteArray errorReply;   // the last reply that reported an error (4xx, 5xx)

    void replyLine(const QByteArray &line)
    {
        // Empty lines neither end a reply nor add a separator.
        if (line.isEmpty())
            return;
        if (!currentReply.isEmpty())
            currentReply += '\n';
        currentReply += line;
        // "250-..." goes on, "250 ..." (or a bare code) ends the reply.
        if (line.size() > 3 && line[3] == '-')
            return;
        // Lines "250-first" and "250 last" arrive one by one and become the single reply
        // "250-first\n250 last".
        lastReply = currentReply;
        currentReply.clear();
        // The reply to QUIT follows an error, so the error is kept apart.
        if (lastReply.startsWith('4') || lastReply.startsWith('5'))
            errorReply = lastReply;
        // A later 220, such as the reply to STARTTLS, does not call greeted again.
        if (!greetingSeen && lastReply.startsWith("220")) {
            greetingSeen = true;
            greeted();
        }
    }

    int errorReplyCode() const
    {
        // "550 User unknown" gives 550; no error reply, or one shorter than three bytes, gives 0,
        // which kindOf treats as no rejection.
        return errorReply.size() >= 3 ? errorReply.left(3).toInt() : 0;
    }
};

namespace {

size_t readMessage(char *buffer, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<CurlSmtpSession::Transfer *>(userData);
    const QByteArray &message = transfer->job.message;
    const size_t left = size_t(message.size() - transfer->offset);
    // A 10,000-byte message with a 4,096-byte buffer returns 4096, 4096, 1808, then 0, and 0 tells
    // libcurl the upload has ended.
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, message.constData() + transfer->offset, n);
    transfer->offset += qsizetype(n);
    return n;
}

// Only what the server says is kept; the commands we send (AUTH among them) are never looked
// at, so the password cannot end up anywhere.
int debugCallback(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    // A debug callback returns 0 whatever the type.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *transfer = static_cast<CurlSmtpSession::Transfer *>(userData);
    // One call can end mid-line or carry several lines, so data is buffered and split at each
    // '\n', and the rest waits for the next call.
    transfer->pending.append(data, qsizetype(size));
    qsizetype end;
    while ((end = transfer->pending.indexOf('\n')) >= 0) {
        QByteArray line = transfer->pending.left(end);
        transfer->pending.remove(0, end + 1);
        // Server lines end in CRLF, and the '\r' is dropped so "250 OK" reaches replyLine bare.
        if (line.endsWith('\r'))
            line.chop(1);
        transfer->replyLine(line);
    }
    return 0;
}

// libcurl waits for the reply to the message's end inside one call, out of reach of
// curl_multi_wakeup(); it asks this callback about once a second meanwhile.
int progressCallback(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes libcurl abort the transfer; run() checks m_cancelled before looking
    // at the result code.
    return static_cast<const std::atomic<bool> *>(userData)->load() ? 1 : 0;
}

curl_socket_t openSocketCallback(void *userData, curlsocktype, curl_sockaddr *address)
{
    // Creating sockets through the session puts each one in m_sockets, where cancel() can reach
    // it.
    return static_cast<CurlSmtpSession *>(userData)->openSocket(address->family, address->socktype,
                                                                 address->protocol);
}

int closeSocketCallback(void *userData, curl_socket_t socket)
{
    // The descriptor leaves m_sockets before it is closed, so cancel() never shuts down a number
    // the system has already handed out again.
    return static_cast<CurlSmtpSession *>(userData)->closeSocket(socket);
}

SmtpFailure::Kind kindOf(CURLcode code, int replyCode)
{
    // Listed codes decide the kind by themselves; for any other code, an error reply of 400 or
    // more makes it Rejected, otherwise Other.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return SmtpFailure::Kind::ServerNotFound;
    case CURLE_COULDNT_CONNECT:
        return SmtpFailure::Kind::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return SmtpFailure::Kind::TimedOut;
    case CURLE_LOGIN_DENIED:
        return SmtpFailure::Kind::LoginDenied;
    case CURLE_USE_SSL_FAILED:
        return SmtpFailure::Kind::EncryptionUnavailable;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return SmtpFailure::Kind::SecureConnectionFailed;
    default:
        return replyCode >= 400 ? SmtpFailure::Kind::Rejected : SmtpFailure::Kind::Other;
    }
}

// These let unique_ptr free the easy handle and the lists on every return path of run().
struct EasyDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

CurlSmtpSession::CurlSmtpSession(SmtpJob job)
    : m_job(std::move(job))
{
}

void CurlSmtpSession::initialiseLibrary()
{
    // Several transports may be created, but curl_global_init runs only once per process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlSmtpSession::cancel()
{
    // The flag is set before the lock, so an openSocket() waiting on the lock sees it and refuses
    // a new socket.
    m_cancelled = true;
    const std::lock_guard lock(m_mutex);
    // m_multi is null outside run()'s loop, and then there is no wait to end.
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM *>(m_multi));
    // The server's end sees the connection drop; libcurl's own waits end with it.
    for (int socket : m_sockets)
        ::shutdown(socket, SHUT_RDWR);
}

int CurlSmtpSession::openSocket(int domain, int type, int protocol)
{
    const std::lock_guard lock(m_mutex);
    if (m_cancelled)
        return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
    const int socket = ::socket(domain, type | SOCK_CLOEXEC, protocol);
    // A failed socket() returns -1, the POSIX value of CURL_SOCKET_BAD, and is not recorded.
    if (socket >= 0)
        m_sockets.push_back(socket);
    return socket;
}

int CurlSmtpSession::closeSocket(int socket)
{
    const std::lock_guard lock(m_mutex);
    m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), socket), m_sockets.end());
    return ::close(socket);
}

CurlSmtpSession::Outcome CurlSmtpSession::run(const std::function<void()> &greeted)
{
    Outcome outcome;
    SmtpFailure &failure = outcome.failure;
    // Server and port are filled in first, so every failure outcome names them.
    failure.server = QString::fromLatin1(m_job.server.host);
    failure.port = m_job.server.port;

    Transfer transfer{m_job, greeted};
    // The multi handle is freed by hand, so each return after this must clean it up.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        if (multi)
            curl_multi_cleanup(multi);
        failure.detail = QStringLiteral("The mail library could not be started.");
        return outcome;
    }
    CURL *curl = easy.get();

    const QByteArray url = m_job.server.url(m_job.greetingName);
    // SMTP paths take angle brackets, so "a@b" is sent as "<a@b>".
    const QByteArray from = '<' + m_job.mailFrom + '>';
    std::unique_ptr<curl_slist, ListDeleter> recipients(
        curl_slist_append(nullptr, QByteArray('<' + m_job.rcptTo + '>').constData()));
    std::unique_ptr<curl_slist, ListDeleter> resolve;
    if (!m_job.resolveOverride.isEmpty())
        resolve.reset(curl_slist_append(nullptr, m_job.resolveOverride.constData()));
    // Zero-filled so that an empty first byte at the end shows libcurl wrote no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // Without signals, libcurl's timeouts do not rely on a process-wide handler that would clash
    // with other threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A connection left in libcurl's cache would be closed by curl_multi_cleanup() with a
    // QUIT whose reply it waits for, beyond the reach of cancel().
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    // Upload mode makes libcurl take the message from readMessage.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_job.message.size()));
    // The debug callback, and with it reply tracking and greeted, runs only in verbose mode.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, debugCallback);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocketCallback);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocketCallback);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    // Progress must be on for progressCallback to be called at all.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancelled);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_job.connectTimeoutMs));
    // This timeout is in seconds; the other two are in milliseconds.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_job.replyTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_job.totalTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     m_job.requiresEncryption() ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (m_job.authenticate) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_job.account.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_job.password.constData());
    }
    if (!m_job.extraCaFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_job.extraCaFile.toLocal8Bit().constData());
    if (resolve)
        curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve.get());

    curl_multi_add_handle(multi, curl);
    {
        const std::lock_guard lock(m_mutex);
        // Published only once the handle is added, so a cancel() from now on can wake the poll.
        m_multi = multi;
    }
    // curl_multi_wakeup() from cancel() ends the wait at once.
    int running = 1;
    // perform advances the transfer; poll waits at most 1000 ms or until curl_multi_wakeup(), and
    // running drops to 0 when the transfer is done.
    while (!m_cancelled) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0)
            break;
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            break;
    }
    // This value stays when no DONE message was read, for example after a break on a multi error.
    CURLcode code = CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    }
    {
        const std::lock_guard lock(m_mutex);
        // Cleared before cleanup, so cancel() does not wake a multi handle that is being
        // destroyed.
        m_multi = nullptr;
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);

    // A cancel wins over the result, even for a transfer that completed just as it arrived.
    if (m_cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    if (code == CURLE_OK) {
        outcome.sent = true;
        return outcome;
    }
    // For example, CURLE_RECV_ERROR with an error reply "554 Rejected" gives code 554 and kind
    // Rejected, and the reply text is kept.
    const int replyCode = transfer.errorReplyCode();
    failure.kind = kindOf(code, replyCode);
    if (replyCode >= 400) {
        failure.replyCode = replyCode;
        failure.reply = QString::fromUtf8(transfer.errorReply);
    }
    // libcurl's message for this transfer is preferred; the generic text for the code is used only
    // when it wrote none.
    failure.detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    return outcome;
}

} // namespace varnolt
