#pragma once

#include "support/LoopbackHttpServer.h"

#include "core/updates/ServerUrls.h"
#include "core/updates/UpdateTimings.h"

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

// Waits short enough for tests: requests fail after 300 ms without data, and nothing waits
// the program's seconds.
UpdateTimings fastTimings();

} // namespace varnolt::test
