#pragma once

namespace varnolt {

// The two weeks the distributor publishes: this week's list ("shipping.txt") and next week's
// ("expected.txt").
enum class Week { This, Next };

} // namespace varnolt
