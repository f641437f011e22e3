#include "gui/platform/QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace varnolt {

namespace {

constexpr int Signals[3] = {SIGTERM, SIGINT, SIGHUP};

// The handler's end [0] and the event loop's end [1] of a socket pair: a handler may only
// make async-signal-safe calls, so it writes one byte and the event loop does the rest.
int g_pair[2] = {-1, -1};

void handleSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pair[0], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(g_pair[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return; // the default handlers stay: no worse than without this object
    }
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);
}

QuitSignals::~QuitSignals()
{
    if (g_pair[0] < 0)
        return;
    if (m_started) {
        for (int i = 0; i < 3; ++i)
            ::sigaction(Signals[i], &m_previous[i], nullptr);
    }
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void QuitSignals::start()
{
    if (!m_notifier || m_started)
        return;
    m_started = true;
    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        ::sigaction(Signals[i], nullptr, &m_previous[i]);
        if (Signals[i] == SIGHUP && m_previous[i].sa_handler == SIG_IGN)
            continue;
        ::sigaction(Signals[i], &action, nullptr);
    }
}

void QuitSignals::readSignals()
{
    char bytes[64];
    while (::read(g_pair[1], bytes, sizeof bytes) > 0) {
    }
    Q_EMIT quitRequested();
}

} // namespace varnolt
