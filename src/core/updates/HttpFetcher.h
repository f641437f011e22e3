#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace varnolt {

// One HTTP GET at a time, asynchronous on the event loop. A response counts only with status
// 200 and a body no larger than the size cap; a connection error, an error status, a body cut
// off before its end, a body over the cap and a transfer that stalls past the time-out are
// all failures, reported with a sentence fit for the user. A redirect is followed only while
// it stays on the server the request was made to (the same scheme, host and port; http may
// move to https of the same host, never back), at most MaxRedirects times and never back to
// an address already asked for (a loop is reported as one). Every request has an overall
// deadline besides the stall limit, so a server that drips its answer cannot hold a download
// open.
//
// abort() and destruction abandon the request in flight: no signal of it is emitted
// afterwards, so the handlers of a closed window never run.
//
// Requests go through the program's one QNetworkAccessManager, which every fetcher shares
// (one connection cache, one set of network threads) and which outlives them.
class HttpFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr int DefaultDeadlineMs = 5 * 60 * 1000;
    static constexpr int MaxRedirects = 5;

    // network is the program's manager, on this thread; it should outlive the fetcher.
    explicit HttpFetcher(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~HttpFetcher() override;

    // Milliseconds without any data after which a request fails.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Milliseconds after which a request fails however much data is still arriving.
    void setDeadline(int ms) { m_deadlineMs = ms; }
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

    // Starts a GET of url, abandoning any request still in flight.
    void get(const QUrl &url);
    void abort();
    bool isBusy() const { return !m_reply.isNull(); }

Q_SIGNALS:
    // The request has gone out on an open connection.
    void connected();
    void succeeded(const QByteArray &body);
    void failed(const QString &reason);

private:
    void onFinished();
    void onProgress(qint64 received, qint64 total);
    void send(const QUrl &url);
    // Why a redirect to target is not followed, or empty (it is then counted as visited).
    QString whyNotFollowed(const QUrl &target);
    // Ends the request in flight; its finished() reports why.
    void stop(const QString &reason);

    QNetworkAccessManager &m_network;
    // The reply belongs to the shared manager; guarded in case the manager goes first.
    QPointer<QNetworkReply> m_reply;
    QTimer *m_stall;
    QTimer *m_deadline;
    QUrl m_url; // the address asked for
    QList<QUrl> m_visited; // every address of this request so far
    bool m_connected = false;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_deadlineMs = DefaultDeadlineMs;
    qint64 m_maxBytes = 8 * 1024 * 1024;
    qint64 m_received = -1;
    bool m_tooLarge = false;
    QString m_stopReason;
};

} // namespace varnolt
