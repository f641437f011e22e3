#include "core/updates/HttpFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace varnolt {

namespace {

QString failureText(QNetworkReply &reply, bool tooLarge)
{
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

} // namespace

HttpFetcher::HttpFetcher(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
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
    m_tooLarge = false;
    m_reply = m_manager->get(request);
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
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpFetcher::onProgress(qint64 received, qint64 total)
{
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
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool ok = !m_tooLarge && reply->error() == QNetworkReply::NoError && status.isValid()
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
    Q_EMIT failed(failureText(*reply, m_tooLarge));
}

} // namespace varnolt
