#pragma once

#include <QByteArray>
#include <QTest>

#include <chrono>
#include <sys/types.h>
#include <thread>

// The system's view of the processes (the threads /proc lists, the locks, a process's name,
// state and signal handlers) can trail what a program has done: a join returns when the kernel
// clears the thread's id, early in the thread's exit, and the thread leaves /proc/self/task
// only at the end of that exit; a started program takes its lock, and its signals, some time
// into its start. A test that looks at that view waits for it through awaitView(), with the
// one bound below; what the program promises at the moment its wait ends is asserted at once.
namespace varnolt::test {

// Long enough for a descheduled thread on a busy machine to finish its exit, and for the real
// program to start there. Every other wait that decides a test has the same bound: Wait.h's
// polling of the event loop, a wait for a worker, and every wait for a child process to end
// (awaitExit() below for a forked one, QProcess::waitForFinished(SystemViewBoundMs)), but for
// GoogleTest's death tests, which wait for their child themselves.
inline constexpr std::chrono::milliseconds SystemViewBound{30000};
inline constexpr int SystemViewBoundMs = int(SystemViewBound.count());

namespace view {

template <typename Read, typename Value, typename Pause>
auto readUntil(Read read, const Value &expected, Pause pause) -> decltype(read())
{
    const auto deadline = std::chrono::steady_clock::now() + SystemViewBound;
    auto seen = read();
    while (!(seen == expected) && std::chrono::steady_clock::now() < deadline) {
        pause();
        seen = read();
    }
    return seen;
}

// Safe in a forked child too, whose Qt events are its parent's.
inline void sleepAMoment()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace view

// Reads read() until it gives expected or SystemViewBound has passed, and returns the last
// reading, for the test's comparison with expected to show:
//     EXPECT_EQ(awaitView([] { return threadsNamed("mail"); }, 0), 0);
template <typename Read, typename Value>
auto awaitView(Read read, const Value &expected) -> decltype(read())
{
    return view::readUntil(read, expected, view::sleepAMoment);
}

// Asks holds() until it is true or SystemViewBound has passed, and returns its last answer.
template <typename Holds>
bool awaitView(Holds holds)
{
    return view::readUntil([&] { return bool(holds()); }, true, view::sleepAMoment);
}

// As awaitView(holds), running this thread's Qt event loop between looks: a QProcess learns
// there that its process has ended (its state()).
template <typename Holds>
bool awaitViewRunningEvents(Holds holds)
{
    return view::readUntil([&] { return bool(holds()); }, true, [] { QTest::qWait(1); });
}

// This process's threads that the system lists under name (their first 15 bytes).
int threadsNamed(const QByteArray &name);

// A process's state as the system lists it (R, S, T for stopped, Z for ended and not yet
// reaped, ...); 0 when there is no such process.
char processState(pid_t pid);

// Waits within SystemViewBound for the child pid to end and reaps it, its wait status in
// *status. A child still running then is killed and reaped, and false returned. Safe in a
// forked child too.
bool awaitExit(pid_t pid, int *status = nullptr);

} // namespace varnolt::test
