#pragma once

namespace varnolt::test {

// While one lives, every new thread of the process fails to start as when the system has
// reached its limit of threads: the C library's pthread_create, replaced in a test program
// that uses this, returns EAGAIN and starts nothing.
class RefusedThreads
{
public:
    RefusedThreads();
    ~RefusedThreads();
    RefusedThreads(const RefusedThreads &) = delete;
    RefusedThreads &operator=(const RefusedThreads &) = delete;

    // Threads refused since this began.
    static int refusals();
};

} // namespace varnolt::test
