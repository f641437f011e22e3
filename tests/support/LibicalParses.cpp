/*
 * Keeps a copy of each text handed to libical's parser between record() and stop(), and texts()
 * returns a copy of them. These three functions and the replacing icalparser_parse_string share
 * one mutex, so texts parsed on other threads are each appended whole.
 */
#include "support/LibicalParses.h"

#include <QMutex>

#include <dlfcn.h>

struct icalcomponent_impl;

namespace varnolt::test::LibicalParses {

namespace {

QMutex g_lock;
bool g_recording = false;
QByteArrayList g_texts;

} // namespace

void record()
{
    const QMutexLocker locker(&g_lock);
    g_texts.clear();
    g_recording = true;
}

void stop()
{
    const QMutexLocker locker(&g_lock);
    g_recording = false;
}

QByteArrayList texts()
{
    const QMutexLocker locker(&g_lock);
    return g_texts;
}

} // namespace varnolt::test::LibicalParses

// The program links libical dynamically; this definition in the test program comes first.
extern "C" icalcomponent_impl *icalparser_parse_string(const char *str)
{
    using Parse = icalcomponent_impl *(*)(const char *);
    // Resolved once, on the first call; RTLD_NEXT skips this definition and finds libical's.
    static const auto real = reinterpret_cast<Parse>(dlsym(RTLD_NEXT, "icalparser_parse_string"));
    {
        using namespace varnolt::test::LibicalParses;
        const QMutexLocker locker(&g_lock);
        if (g_recording)
            g_texts.append(QByteArray(str));
    }
    // Called after the lock is released, so parsing never holds it.
    return real(str);
}
