#include "gui/platform/QtPlatformWindow.h"

#include <QWindow>

namespace varnolt {

QtPlatformWindow::QtPlatformWindow(QWidget *window)
    : m_window(window)
    , m_entryNumber(static_cast<qint32>(window->winId()))
{
}

QString QtPlatformWindow::title() const
{
    return m_window ? m_window->windowTitle() : QString();
}

namespace {

// The window manager's decorations around a window, asked of the window system each time:
// the widget's own note of them (behind frameGeometry()) can be left over from before the
// window manager framed the window, which put a zoomed title bar off the screen.
QMargins decorations(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QRect QtPlatformWindow::frame() const
{
    return m_window ? m_window->geometry().marginsAdded(decorations(m_window)) : QRect();
}

void QtPlatformWindow::setFrame(const QRect &frame)
{
    if (!m_window)
        return;
    if (m_window->isMaximized() || m_window->isFullScreen())
        m_window->showNormal();
    m_window->setGeometry(frame.marginsRemoved(decorations(m_window)));
}

bool QtPlatformWindow::hasZoomBox() const
{
    if (!m_window)
        return false;
    const bool resizable = m_window->minimumSize() != m_window->maximumSize();
    return resizable && (m_window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

bool QtPlatformWindow::isCollapsible() const
{
    return m_window && (m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void QtPlatformWindow::collapse()
{
    if (m_window)
        m_window->showMinimized();
}

void QtPlatformWindow::show()
{
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace varnolt
