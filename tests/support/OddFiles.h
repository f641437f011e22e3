#pragma once

#include <QString>

#include <functional>

namespace varnolt::test {

// Entries that are not what their name says, put where the program looks for a file.
bool makeFifo(const QString &path);
// A file of that size that takes no room on the disk (a hole).
bool makeSparseFile(const QString &path, qint64 size);
bool makeLink(const QString &target, const QString &link);

// Runs work on a thread of its own and says whether it ended within ms. When it does not, a
// writer opens and closes fifo, which ends a read that is waiting on it, so the test reports
// the hang instead of hanging itself.
bool endsWithin(int ms, const std::function<void()> &work, const QString &fifo);
// The same, where letGo ends the wait that work hangs in (called until it has).
bool endsWithin(int ms, const std::function<void()> &work, const std::function<void()> &letGo);

} // namespace varnolt::test
