#pragma once

namespace varnolt {

// Contract checks of the Window menu classes. A failed check is a programming error: a debug
// build stops at once (Q_ASSERT_X); a release build logs it with qCritical, and the caller
// leaves the operation without its effect. Nothing is thrown, so no failure crosses the event
// loop. Each returns its condition; where names the operation in the message.
namespace DBCModule {
bool Require(bool condition, const char *where);
bool Ensure(bool condition, const char *where);
} // namespace DBCModule

} // namespace varnolt
