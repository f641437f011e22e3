#include "UpdateServers.h"

#include "support/TempHome.h"

namespace varnolt::test {

void serveDistributor(LoopbackHttpServer &server)
{
    server.route(PagePath, readDataFile(QStringLiteral("updates/page.html")));
    server.route(ShippingPath, readDataFile(QStringLiteral("updates/shipping_031605.txt")));
    server.route(ExpectedPath, readDataFile(QStringLiteral("updates/expected_032305.txt")));
}

ServerUrls urlsOf(const LoopbackHttpServer &server)
{
    return ServerUrls(server.baseUrl(), server.baseUrl());
}

UpdateTimings fastTimings()
{
    UpdateTimings timings;
    timings.requestTimeoutMs = 300;
    timings.dataCheckStartMs = 1;
    timings.downloadStartMs = 0;
    timings.versionCheckStartMs = 20;
    timings.completionDelayMs = 20;
    return timings;
}

} // namespace varnolt::test
