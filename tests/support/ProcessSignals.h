#pragma once

#include <QtGlobal>

namespace varnolt::test {

// Whether the process has its own handler for signal (the SigCgt mask of /proc/<pid>/status),
// so a test knows the program is ready to take it.
bool catchesSignal(qint64 pid, int signal);

} // namespace varnolt::test
