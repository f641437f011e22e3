#include "support/RefusedThreads.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace varnolt::test {

namespace {

std::atomic<bool> g_refusing{false};
std::atomic<int> g_refusals{0};

} // namespace

RefusedThreads::RefusedThreads()
{
    g_refusals = 0;
    g_refusing = true;
}

RefusedThreads::~RefusedThreads()
{
    g_refusing = false;
}

int RefusedThreads::refusals()
{
    return g_refusals.load();
}

} // namespace varnolt::test

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr,
                              void *(*start)(void *), void *arg)
{
    using Real = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    // Under the sanitizers their own pthread_create comes next, which registers the thread
    // for them; otherwise the C library's.
    static const auto real = [] {
        void *next = dlsym(RTLD_DEFAULT, "__interceptor_pthread_create");
        return reinterpret_cast<Real>(next ? next : dlsym(RTLD_NEXT, "pthread_create"));
    }();
    if (varnolt::test::g_refusing.load()) {
        ++varnolt::test::g_refusals;
        return EAGAIN;
    }
    return real(thread, attr, start, arg);
}
