/*
 * Connects the update tests to one loopback server. The distributor's three routes serve fixture
 * files, and both server URLs point at that server. The waits are cut to test length. The network
 * manager shortens the transfer limit only for requests whose path and query were listed.
 */
#include "UpdateServers.h"

#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QNetworkRequest>

namespace varnolt::test {

void serveDistributor(LoopbackHttpServer &server)
{
    server.route(PagePath, readDataFile(QStringLiteral("updates/page.html")));
    server.route(ShippingPath, readDataFile(QStringLiteral("updates/shipping_031605.txt")));
    server.route(ExpectedPath, readDataFile(QStringLiteral("updates/expected_032305.txt")));
}

ServerUrls urlsOf(const LoopbackHttpServer &server)
{
    // The same base URL stands for both servers, so every update request in a test reaches this
    // single loopback server.
    return ServerUrls(server.baseUrl(), server.baseUrl());
}

UpdateTimings testTimings()
{
    UpdateTimings timings;
    timings.requestTimeoutMs = SystemViewBoundMs;
    timings.dataCheckStartMs = 1;
    timings.downloadStartMs = 0;
    timings.versionCheckStartMs = 20;
    timings.completionDelayMs = 20;
    return timings;
}

QNetworkReply *UpdateNetwork::createRequest(Operation op, const QNetworkRequest &request,
                                            QIODevice *outgoingData)
{
    const QUrl url = request.url();
    // The lookup key is written the way the routes are: the encoded path, then '?' and the encoded
    // query. A request without a query is matched on its path alone.
    const QString asked = url.path(QUrl::FullyEncoded)
                          + (url.hasQuery() ? u'?' + url.query(QUrl::FullyEncoded) : QString());
    if (!m_short.contains(asked))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // Only this copy gets the short limit; its other settings stay as the program set them.
    QNetworkRequest limited(request);
    limited.setTransferTimeout(ShortLimitMs);
    return QNetworkAccessManager::createRequest(op, limited, outgoingData);
}

} // namespace varnolt::test
