#pragma once

#include "support/LoopbackHttpServer.h"

#include "core/updates/ServerUrls.h"
#include "core/updates/UpdateTimings.h"

#include <QNetworkAccessManager>
#include <QStringList>

namespace varnolt::test {

// The distributor's routes of the update tests: the page of tests/data/updates/page.html
// and the two lists it links to (the week of March 16, 2005 and the week after).
inline const QString PagePath = QStringLiteral("/public/default.asp?t=2&m=1&c=3&s=7");
inline const QString ShippingPath = QStringLiteral("/shipping/shipping_031605.txt");
inline const QString ExpectedPath = QStringLiteral("/shipping/expected_032305.txt");
inline const QString VersionPath = QStringLiteral("/versions/Varnolt.txt");
inline const QString NotesPath = QStringLiteral("/comics/notes.txt");

void serveDistributor(LoopbackHttpServer &server);

// Both servers on one loopback server.
ServerUrls urlsOf(const LoopbackHttpServer &server);

// The waits of the update tests. A request fails only after SystemViewBound without data, a
// limit no busy machine reaches: a test of an answer (an error status, a page, a list) meets
// that answer however late it comes. The jobs start at once and pause only briefly before an
// install, so nothing waits the program's seconds.
UpdateTimings testTimings();

// The network manager of the update tests. A request keeps the stall limit the program gives
// it, except one for a path given to shortLimitFor(): that one fails after ShortLimitMs without
// data (Qt's transfer time-out, told as every stall is: "The server did not answer in time.").
// Only for a route that never answers (Behaviour::Hang) in a test of that stall: the time-out
// then comes from the server's silence, which no busy machine ends, and every request the
// server answers keeps a limit no busy machine reaches.
class UpdateNetwork : public QNetworkAccessManager
{
public:
    static constexpr int ShortLimitMs = 300;

    // From now on these paths (with query) alone get the short limit.
    void shortLimitFor(const QStringList &pathsAndQueries) { m_short = pathsAndQueries; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    QStringList m_short;
};

} // namespace varnolt::test
