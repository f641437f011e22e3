/*
 * Replaces C library file calls with wrappers that count each call by kind and, once armed, fail
 * it or end the process at a chosen call. The control functions only set shared atomics, and
 * shouldFail reads them on every wrapped call, in whatever thread makes it. Each wrapper then
 * forwards to the next definition of its symbol, found with dlsym. Arming resets the counts and
 * the follow-up failures, so thenFailEvery must come after failAt or exitAt.
 */
#include "support/FailingSyscalls.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace varnolt::test::FailingSyscalls {

namespace {

// Off until the first arm; while it is off, shouldFail neither counts nor fails, so calls made
// before a test arms anything go straight through.
std::atomic<bool> g_counting{false};
// The Call kind to fail, as an int; the -1 that countOnly sets matches no kind, so nothing fails.
std::atomic<int> g_failCall{-1};
std::atomic<int> g_failNth{0};
std::atomic<int> g_errno{0};
std::atomic<bool> g_hit{false};
// When non-negative, the armed call ends the process with this status instead of failing; arm puts
// it back to -1.
std::atomic<int> g_exitStatus{-1};
std::atomic<bool> g_refuseUnnamed{false};
// At 0, pathconf answers are left to the system; any other value replaces the name limit.
std::atomic<long> g_nameMax{0};
std::array<std::atomic<int>, size_t(Call::Count)> g_calls{};
// After the fault was hit: the errno each kind fails with, 0 for none.
std::array<std::atomic<int>, size_t(Call::Count)> g_thenErrno{};

template <typename Function>
Function real(const char *symbol)
{
    // RTLD_NEXT finds the next definition in lookup order rather than these wrappers, and it is
    // looked up anew on every call.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

// True when this call is to fail (errno is set then).
bool shouldFail(Call call)
{
    if (!g_counting.load())
        return false;
    // The count goes up before any decision, so the failing call is itself counted: with
    // failAt(Write, 3, ...) the third write fails and calls(Write) reads 3.
    const int n = ++g_calls[size_t(call)];
    // After the hit, a kind given an errno by thenFailEvery fails on every call, the armed kind
    // included.
    if (g_hit.load() && g_thenErrno[size_t(call)].load() != 0) {
        errno = g_thenErrno[size_t(call)].load();
        return true;
    }
    if (g_failCall.load() != int(call) || n != g_failNth.load())
        return false;
    // exitAt ends the process here, so hit never becomes true in it.
    if (g_exitStatus.load() >= 0)
        _exit(g_exitStatus.load());
    g_hit = true;
    errno = g_errno.load();
    return true;
}

void arm(int call, int nth, int errnoValue)
{
    // Counts restart here, so nth and calls() count from this arm on.
    for (auto &count : g_calls)
        count = 0;
    for (auto &then : g_thenErrno)
        then = 0;
    g_exitStatus = -1;
    g_failCall = call;
    g_failNth = nth;
    g_errno = errnoValue;
    g_hit = false;
    g_counting = true;
}

bool creates(int flags)
{
    // O_CREAT and an unnamed file both take a mode; the equality test treats an open as unnamed
    // only when every bit of __O_TMPFILE is set.
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE;
}

bool refused(int flags)
{
    return g_refuseUnnamed.load() && (flags & __O_TMPFILE) == __O_TMPFILE;
}

// True, with *limit set, when the name limit asked for is the one reported instead.
bool reportedNameMax(int name, long *limit)
{
    if (name != _PC_NAME_MAX || g_nameMax.load() == 0)
        return false;
    *limit = g_nameMax.load();
    // A negative limit comes back with errno set to EINVAL as well.
    if (*limit < 0)
        errno = EINVAL;
    return true;
}

} // namespace

void failAt(Call call, int nth, int errnoValue) { arm(int(call), nth, errnoValue); }
void thenFailEvery(Call call, int errnoValue) { g_thenErrno[size_t(call)] = errnoValue; }
// arm clears the exit status, so it is set after arm.
void exitAt(Call call, int nth, int status)
{
    arm(int(call), nth, 0);
    g_exitStatus = status;
}
void countOnly() { arm(-1, 0, 0); }
void refuseUnnamedFiles(bool refuse) { g_refuseUnnamed = refuse; }
void reportNameMax(long limit) { g_nameMax = limit; }
void disarm() { g_counting = false; }
int calls(Call call) { return g_calls[size_t(call)].load(); }
bool hit() { return g_hit.load(); }

// Count is not a real kind and falls through to "?".
const char *name(Call call)
{
    switch (call) {
    case Call::Create: return "create";
    case Call::Write: return "write";
    case Call::Sync: return "fsync";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    case Call::Count: break;
    }
    return "?";
}

} // namespace varnolt::test::FailingSyscalls

using varnolt::test::FailingSyscalls::Call;
using varnolt::test::FailingSyscalls::creates;
using varnolt::test::FailingSyscalls::reportedNameMax;
using varnolt::test::FailingSyscalls::real;
using varnolt::test::FailingSyscalls::refused;
using varnolt::test::FailingSyscalls::shouldFail;

// The wrappers. They take the C library's names, so every caller in the program (Qt
// included) goes through them.
extern "C" {

// A creating open carries its mode as the third argument.
#define VARNOLT_CREATE_MODE(flags)                                                             \
    mode_t mode = 0;                                                                           \
    if (refused(flags)) {                                                                      \
        errno = EOPNOTSUPP;                                                                    \
        return -1;                                                                             \
    }                                                                                          \
    if (creates(flags)) {                                                                      \
        va_list args;                                                                          \
        va_start(args, flags);                                                                 \
        mode = mode_t(va_arg(args, int));                                                      \
        va_end(args);                                                                          \
        if (shouldFail(Call::Create))                                                          \
            return -1;                                                                         \
    }

int open(const char *path, int flags, ...)
{
    // A refused unnamed open fails before any count; an open that creates nothing skips the fault
    // check and passes mode 0.
    VARNOLT_CREATE_MODE(flags)
    return real<int (*)(const char *, int, mode_t)>("open")(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    VARNOLT_CREATE_MODE(flags)
    return real<int (*)(const char *, int, mode_t)>("open64")(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    VARNOLT_CREATE_MODE(flags)
    return real<int (*)(int, const char *, int, mode_t)>("openat")(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    VARNOLT_CREATE_MODE(flags)
    return real<int (*)(int, const char *, int, mode_t)>("openat64")(dir, path, flags, mode);
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    if (shouldFail(Call::Write))
        return -1;
    return real<ssize_t (*)(int, const void *, size_t)>("write")(fd, buffer, size);
}

int fsync(int fd)
{
    if (shouldFail(Call::Sync))
        return -1;
    return real<int (*)(int)>("fsync")(fd);
}

// fsync and fdatasync share the Sync count, so nth counts both together.
int fdatasync(int fd)
{
    if (shouldFail(Call::Sync))
        return -1;
    return real<int (*)(int)>("fdatasync")(fd);
}

int close(int fd)
{
    // The descriptor is closed even when the call reports an error, as Linux does.
    const int result = real<int (*)(int)>("close")(fd);
    if (shouldFail(Call::Close))
        return -1;
    return result;
}

int rename(const char *from, const char *to)
{
    if (shouldFail(Call::Rename))
        return -1;
    return real<int (*)(const char *, const char *)>("rename")(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (shouldFail(Call::Rename))
        return -1;
    return real<int (*)(int, const char *, int, const char *)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if (shouldFail(Call::Rename))
        return -1;
    return real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(
        fromDir, from, toDir, to, flags);
}

// linkat counts as a Rename, as rename, renameat and renameat2 do, so an armed Rename fault hits
// whichever of them the file code uses.
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (shouldFail(Call::Rename))
        return -1;
    return real<int (*)(int, const char *, int, const char *, int)>("linkat")(fromDir, from, toDir,
                                                                             to, flags);
}

// Only _PC_NAME_MAX can be replaced; every other name goes to the real call.
long pathconf(const char *path, int name)
{
    long limit = 0;
    if (reportedNameMax(name, &limit))
        return limit;
    return real<long (*)(const char *, int)>("pathconf")(path, name);
}

long fpathconf(int fd, int name)
{
    long limit = 0;
    if (reportedNameMax(name, &limit))
        return limit;
    return real<long (*)(int, int)>("fpathconf")(fd, name);
}

} // extern "C"
