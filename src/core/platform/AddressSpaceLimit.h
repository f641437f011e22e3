#pragma once

#include <QString>
#include <QtGlobal>

namespace varnolt {

// The start under an address-space limit (RLIMIT_AS: `ulimit -v`, as a container or an
// administrator sets one). A thread costs address space far beyond the memory it uses: its
// stack (8 MiB with the usual `ulimit -s`) and, once it allocates, a glibc arena of 64 MiB. Under
// a limit of a few hundred MB the threads Qt makes on its own take the room, and a thread that
// Qt asks for and never gets leaves it waiting for ever: the painter for a thread of its pool
// (QThreadPool::globalInstance(), which then also waits for it at the end), the session bus for
// its thread, the window for the thread that reads the display.
namespace AddressSpaceLimit {

// The limit on this process in bytes; 0 when there is none.
quint64 current();

// Under a limit (bytes; 0: none, and nothing changes) makes threads cheap and keeps Qt's global
// pool from needing new ones: one malloc arena for every thread, stacks of at most 2 MiB
// (glibc's own size when the stack is unlimited), and the pool held at two threads, made here
// and kept for the run. Call it first in the program, while no other thread exists.
// False when the program cannot start under the limit: the pool's threads could not be made, or
// too little room is left for the toolkit and the main window. The pool may then wait for ever
// for threads it never got, so the process must end with std::_Exit.
bool fit(quint64 limit);

// What the program says when fit() fails under limit.
QString notEnoughMemory(quint64 limit);

} // namespace AddressSpaceLimit

} // namespace varnolt
