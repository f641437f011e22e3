#include "gui/platform/DisplayLoss.h"

#include <QCoreApplication>
#include <QThread>

namespace varnolt {

namespace {

QtMessageHandler g_previous = nullptr;
std::function<void()> *g_beforeExit = nullptr;

// Both of the platform's words: "The X11 connection broke (error %d). Did the X11 server die?"
// and, from Xlib's I/O error handler, "The X11 connection broke: %s (code %d)".
bool isDisplayLost(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

void watch(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt hands a message that this handler itself causes to its default output, so the work
    // below may log without coming back here.
    if (g_previous)
        g_previous(type, context, message);
    if (!isDisplayLost(type, message))
        return;
    // The program's state belongs to the window's thread, and so does g_beforeExit.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !g_beforeExit)
        return;
    const std::function<void()> work = std::move(*g_beforeExit);
    delete g_beforeExit;
    g_beforeExit = nullptr;
    work();
}

} // namespace

DisplayLoss::DisplayLoss(std::function<void()> beforeExit)
{
    Q_ASSERT(!g_beforeExit);
    g_beforeExit = new std::function<void()>(std::move(beforeExit));
    g_previous = qInstallMessageHandler(watch);
}

DisplayLoss::~DisplayLoss()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    delete g_beforeExit;
    g_beforeExit = nullptr;
}

} // namespace varnolt
