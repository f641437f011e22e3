#include "gui/platform/QtPlatformWindow.h"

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

QRect QtPlatformWindow::frame() const
{
    return m_window ? m_window->frameGeometry() : QRect();
}

void QtPlatformWindow::setFrame(const QRect &frame)
{
    if (!m_window)
        return;
    if (m_window->isMaximized() || m_window->isFullScreen())
        m_window->showNormal();
    // The window manager's frame lies around the widget's own geometry.
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(),
                           outer.right() - inner.right(), outer.bottom() - inner.bottom());
    m_window->setGeometry(frame.marginsRemoved(margins));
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
