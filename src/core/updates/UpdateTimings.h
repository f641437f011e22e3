#pragma once

#include "core/updates/HttpFetcher.h"

namespace varnolt {

// The waits of the update jobs, in milliseconds. The program uses the defaults; tests make the
// pauses short so that no test waits the program's seconds.
struct UpdateTimings
{
    int requestTimeoutMs = HttpFetcher::DefaultTimeoutMs; // a transfer without data fails
    int requestDeadlineMs = HttpFetcher::DefaultDeadlineMs; // a transfer that takes longer fails
    int dataCheckStartMs = 10;     // the weekly check's first request after its creation
    int downloadStartMs = 0;       // the download's, at the first pass of the event loop
    int versionCheckStartMs = 2000;
    int completionDelayMs = 1000;  // after next week's list, before installing
};

} // namespace varnolt
