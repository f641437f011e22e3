#pragma once

#include <QByteArray>

#include <chrono>
#include <thread>

// The system's view of the processes (the threads /proc lists, the locks, the open files) can
// trail what the program has done: a join returns when the kernel clears the thread's id,
// early in the thread's exit, and the thread leaves /proc/self/task only at the end of that
// exit. A test that looks at that view after a wait of the program waits for the view too,
// with a bound, through awaitView(); what the program promises at the moment its wait ends is
// asserted at once.
namespace varnolt::test {

// Long enough for a descheduled thread on a busy machine to finish its exit.
inline constexpr std::chrono::milliseconds SystemViewBound{10000};

// Reads read() until it gives expected or SystemViewBound has passed, and returns the last
// reading, for the test's comparison with expected to show:
//     EXPECT_EQ(awaitView([] { return threadsNamed("mail"); }, 0), 0);
template <typename Read, typename Value>
auto awaitView(Read read, const Value &expected) -> decltype(read())
{
    const auto deadline = std::chrono::steady_clock::now() + SystemViewBound;
    auto seen = read();
    while (!(seen == expected) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen = read();
    }
    return seen;
}

// Asks holds() until it is true or SystemViewBound has passed, and returns its last answer.
template <typename Holds>
bool awaitView(Holds holds)
{
    return awaitView([&] { return bool(holds()); }, true);
}

// This process's threads that the system lists under name (their first 15 bytes).
int threadsNamed(const QByteArray &name);

} // namespace varnolt::test
