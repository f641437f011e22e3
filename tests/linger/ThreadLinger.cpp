// Preloaded into a test program (LD_PRELOAD), this makes every thread of the process stay a
// while after its work is done, between the end of its start routine and its exit, as a
// descheduled thread may on a busy machine. A test that looks at the system's view of the
// process (its threads, its open files) right after a wait that only Qt or the program sees
// then fails every time instead of now and then.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>

namespace {

constexpr long LingerNanoseconds = 50L * 1000 * 1000;

struct Start
{
    void *(*routine)(void *);
    void *arg;
};

void *lingering(void *raw)
{
    const Start start = *static_cast<Start *>(raw);
    std::free(raw);
    void *result = start.routine(start.arg);
    timespec left = {0, LingerNanoseconds};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return result;
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr,
                              void *(*routine)(void *), void *arg)
{
    using Real = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pthread_create"));
    auto *start = static_cast<Start *>(std::malloc(sizeof(Start)));
    if (!start)
        return EAGAIN;
    *start = {routine, arg};
    const int result = real(thread, attr, lingering, start);
    if (result != 0)
        std::free(start);
    return result;
}
