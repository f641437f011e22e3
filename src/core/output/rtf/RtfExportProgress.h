#pragma once

namespace varnolt {

// What an export walk reports to, and asks of, whoever watches it: the progress as a value
// out of 100, and whether the user asked to stop. Nothing in the program watches the save of
// a pull list (it is short); the walk takes one where a long export would want it.
class RtfExportProgress
{
public:
    virtual ~RtfExportProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual bool cancelRequested() = 0;
};

} // namespace varnolt
