#pragma once

namespace varnolt {

// The two checks that start-up may arm: the program-version check (its single-shot timer
// fires about two seconds later) and the data-file check (about 10 ms later). Arming returns
// at once; the checks run in later events. The default arms nothing.
class LaunchChecks
{
public:
    virtual ~LaunchChecks() = default;
    virtual void armVersionCheck() {}
    virtual void armDataFileCheck() {}
};

} // namespace varnolt
