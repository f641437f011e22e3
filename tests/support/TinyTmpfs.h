#pragma once

#include <QString>

#include <functional>

namespace varnolt::test {

// A real full disk for a test: body runs in a child process that has a 64 KiB tmpfs mounted
// at folder in a mount namespace of its own, so nothing outside the test sees it. Returns the
// child's exit status (body's result, 0 for passed), CannotMount where mounting is not
// allowed (the test then skips), or -1 when the child did not exit within SystemViewBound (it
// is killed) or was killed. The body may run Qt's event loop and windows: the child has
// no thread but its own, and Qt's thread pool is emptied before the fork.
inline constexpr int CannotMount = 77;
int runOnTinyTmpfs(const QString &folder, const std::function<int()> &body);

// Fills what is left of the file system of folder with a file named "filler" there
// (appended to when it exists).
void fillDisk(const QString &folder);

} // namespace varnolt::test
