#include "core/updates/HttpFetcher.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/TextCut.h"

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
            .arg(phrase.isEmpty() ? QString() : u' ' + isolated(leftCharacters(phrase, 80)));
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
        return QStringLiteral("The server could not be reached (%1).").arg(isolated(reply.errorString()));
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The connection was closed before the whole file had arrived.");
    default:
        return QStringLiteral("The download failed (%1).").arg(isolated(reply.errorString()));
    }
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Where a refused redirect leads, as the user is told it: the host (an IPv6 address in
// brackets) and the port when one is written, or with the scheme where that is what differs;
// never the path, which may be long.
QString shownSite(const QUrl &url)
{
    return leftCharacters(url.adjusted(QUrl::RemoveUserInfo).authority(), 80);
}

QString shownAddress(const QUrl &url)
{
    return leftCharacters(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath
                                              | QUrl::RemoveQuery | QUrl::RemoveFragment),
                          80);
}

// Why a redirect from one address to another leaves the server the request was made to, or
// empty when it stays: it must keep the scheme, host name and port (a port not written is the
// scheme's own), or move from plain http to https of the same host at the two schemes' own
// ports. Another port of the same host is another program, and https never goes down to http.
QString whyAnotherServer(const QUrl &from, const QUrl &to)
{
    const auto refused = [](const QString &where) {
        return QStringLiteral("The server sent the download to %1, which was refused.").arg(where);
    };
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    if (!to.isValid() || toScheme.isEmpty())
        return refused(QStringLiteral("an address that cannot be read"));
    if (toScheme != u"http" && toScheme != u"https")
        return refused(QStringLiteral("an address that is not a web address (%1:)").arg(toScheme.left(20)));
    if (to.host().isEmpty())
        return refused(QStringLiteral("an address without a server name"));
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return refused(QStringLiteral("another site (%1)").arg(isolated(shownSite(to))));
    if (fromScheme == toScheme) {
        if (effectivePort(from) == effectivePort(to))
            return {};
        return refused(QStringLiteral("another port of the same host (%1)").arg(isolated(shownSite(to))));
    }
    if (fromScheme == u"https")
        return refused(QStringLiteral("an insecure address (%1) from a secure one")
                           .arg(isolated(shownAddress(to))));
    if (effectivePort(from) == 80 && effectivePort(to) == 443)
        return {};
    return QStringLiteral("The server sent the download to a secure address (%1), which is "
                          "followed only from the usual port 80 to port 443, so it was refused.")
        .arg(isolated(shownAddress(to)));
}

// An address as the server is asked for it, for telling that a redirect comes back.
QUrl visitKey(const QUrl &url)
{
    QUrl key = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    key.setScheme(key.scheme().toLower());
    key.setHost(key.host().toLower());
    key.setPort(effectivePort(url));
    return key;
}

} // namespace

HttpFetcher::HttpFetcher(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_stall(new QTimer(this))
    , m_deadline(new QTimer(this))
{
    // The stall limit and the deadline are kept here, across the requests of the redirects.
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
    m_url = url;
    m_visited = {visitKey(url)};
    m_connected = false;
    m_deadline->start(m_deadlineMs);
    send(url);
}

void HttpFetcher::send(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Redirects are followed here, one request each: Qt's own following sends a request again
    // when the server closes the connection under it, counts that as a redirect, and a reply
    // that runs out of its count ends without an error, with status 100.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_tooLarge = false;
    m_received = -1;
    m_stopReason.clear();
    m_reply = m_network.get(request);
    // Each step of the exchange is a sign of life, as the data is.
    connect(m_reply, &QNetworkReply::requestSent, this, [this] {
        m_stall->start(m_timeoutMs);
        if (!m_connected) {
            m_connected = true;
            Q_EMIT connected();
        }
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { m_stall->start(m_timeoutMs); });
    m_stall->start(m_timeoutMs);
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

QString HttpFetcher::whyNotFollowed(const QUrl &target)
{
    // Against the address asked for at first, so that each step stays on that server.
    if (const QString away = whyAnotherServer(m_url, target); !away.isEmpty())
        return away;
    const QUrl key = visitKey(target);
    if (m_visited.contains(key))
        return QStringLiteral("The server sent the download round in a loop of redirects, so it "
                              "was given up.");
    if (m_visited.size() > MaxRedirects)
        return QStringLiteral("The server sent the download on too many times, so it was given up.");
    m_visited.append(key);
    return {};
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
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = !m_tooLarge && m_stopReason.isEmpty() && reply->error() == QNetworkReply::NoError
                          && status.isValid();
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (answered && location.isValid() && status.toInt() >= 300 && status.toInt() < 400) {
        const QUrl target = reply->url().resolved(location.toUrl());
        const QString refused = whyNotFollowed(target);
        if (refused.isEmpty()) {
            send(target);
            return;
        }
        m_deadline->stop();
        Q_EMIT failed(refused);
        return;
    }
    m_deadline->stop();
    const bool ok = answered && status.toInt() == 200;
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
