#include "gui/platform/QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace varnolt {

namespace {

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

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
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
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);
    setHandler(handleSignal);
}

QuitSignals::~QuitSignals()
{
    if (g_pair[0] < 0)
        return;
    setHandler(SIG_DFL);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void QuitSignals::start()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

void QuitSignals::readSignals()
{
    char bytes[64];
    while (::read(g_pair[1], bytes, sizeof bytes) > 0) {
    }
    Q_EMIT quitRequested();
}

} // namespace varnolt
