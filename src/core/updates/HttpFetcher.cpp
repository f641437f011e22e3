#include "core/updates/HttpFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace varnolt {

namespace {

QString failureText(QNetworkReply &reply, bool tooLarge, const QString &stopReason)
{
    if (!stopReason.isEmpty())
        return stopReason;
    if (tooLarge)
        return QStringLiteral("The server sent more data than a file of this kind can hold.");
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        const QString phrase =
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        return QStringLiteral("The server answered with an error (%1%2).")
            .arg(status.toInt())
            .arg(phrase.isEmpty() ? QString() : u' ' + phrase.left(80));
    }
    switch (reply.error()) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("The server did not answer in time.");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("The server could not be reached (%1).").arg(reply.errorString());
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The connection was closed before the whole file had arrived.");
    default:
        return QStringLiteral("The download failed (%1).").arg(reply.errorString());
    }
}

// Whether a redirect from one address to another stays on the same server: the same host
// name, and http or https, never from https down to http.
bool staysOnHost(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    if (from.scheme().toLower() == u"https" && scheme != u"https")
        return false;
    return !to.host().isEmpty() && to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
}

} // namespace

HttpFetcher::HttpFetcher(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_stall(new QTimer(this))
    , m_deadline(new QTimer(this))
{
    // Qt's own transfer time-out is not carried over to the request that follows a redirect,
    // so the stall limit is kept here, for the whole request.
    m_stall->setSingleShot(true);
    m_deadline->setSingleShot(true);
    connect(m_stall, &QTimer::timeout, this,
            [this] { stop(QStringLiteral("The server did not answer in time.")); });
    connect(m_deadline, &QTimer::timeout, this, [this] {
        stop(QStringLiteral("The download took too long and was given up."));
    });
}

HttpFetcher::~HttpFetcher()
{
    abort();
}

void HttpFetcher::get(const QUrl &url)
{
    abort();
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    m_url = url;
    m_tooLarge = false;
    m_received = -1;
    m_stopReason.clear();
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::redirected, this, &HttpFetcher::onRedirected);
    // Each step of the exchange is a sign of life, as the data is.
    connect(m_reply, &QNetworkReply::requestSent, this, [this] { m_stall->start(m_timeoutMs); });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { m_stall->start(m_timeoutMs); });
    m_stall->start(m_timeoutMs);
    m_deadline->start(m_deadlineMs);
    connect(m_reply, &QNetworkReply::requestSent, this, &HttpFetcher::connected);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpFetcher::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpFetcher::onFinished);
}

void HttpFetcher::abort()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    m_stall->stop();
    m_deadline->stop();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpFetcher::stop(const QString &reason)
{
    if (!m_reply)
        return;
    m_stopReason = reason;
    m_reply->abort(); // finishes the reply, which reports the failure
}

void HttpFetcher::onRedirected(const QUrl &target)
{
    if (!m_reply)
        return;
    // Against the address asked for, not the reply's, which may already name the target.
    if (!staysOnHost(m_url, target)) {
        stop(QStringLiteral("The server sent the download to another site (%1), which was refused.")
                 .arg(target.host().left(80)));
        return;
    }
    m_stall->start(m_timeoutMs);
    Q_EMIT m_reply->redirectAllowed();
}

void HttpFetcher::onProgress(qint64 received, qint64 total)
{
    if (m_reply && received != m_received) {
        m_received = received;
        m_stall->start(m_timeoutMs);
    }
    if (m_reply && (received > m_maxBytes || total > m_maxBytes)) {
        m_tooLarge = true;
        m_reply->abort(); // finishes the reply, which reports the failure
    }
}

void HttpFetcher::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    m_stall->stop();
    m_deadline->stop();
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool ok = !m_tooLarge && m_stopReason.isEmpty() && reply->error() == QNetworkReply::NoError && status.isValid()
                    && status.toInt() == 200;
    // The signal comes last: its handler may delete this fetcher.
    if (ok) {
        const QByteArray body = reply->readAll();
        if (body.size() <= m_maxBytes) {
            Q_EMIT succeeded(body);
            return;
        }
        m_tooLarge = true;
    }
    Q_EMIT failed(failureText(*reply, m_tooLarge, m_stopReason));
}

} // namespace varnolt
