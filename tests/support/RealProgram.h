#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

// For tests that run the real program as a process of its own.
namespace varnolt::test {

// The environment of a program run in the private home at root: its own config and data
// folders, offscreen, and both servers pointed at a closed loopback port.
QProcessEnvironment programEnvironment(const QString &root);

// Whether the process has its own handler for signal (the SigCgt mask of /proc/<pid>/status),
// so a test knows the program is ready to take it: the program takes its quit signals once its
// start has ended.
bool catchesSignal(qint64 pid, int signal);

} // namespace varnolt::test
