/*
 * Keeps an approximate front-to-back order of the program's windows and hands the windows out as
 * PlatformWindow adapters. An application-wide event filter records each window activation at the
 * head of m_recent. orderedWidgets() merges the active window, that recent list and the remaining
 * top-level widgets into one order. windowFor() makes adapters lazily; each adapter lasts until
 * its widget's destroyed signal runs forget(), which emits windowGone before deleting it.
 */
#include "gui/platform/QtWindowSystem.h"

#include "gui/platform/QtPlatformWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace varnolt {

namespace {

// Only visible top-level windows count; popups, tooltips, splash screens and the desktop never
// enter the order.
bool isOrdinaryWindow(const QWidget *w)
{
    if (!w->isWindow() || !w->isVisible())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

QtWindowSystem::QtWindowSystem(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

QtWindowSystem::~QtWindowSystem()
{
    qDeleteAll(m_adapters);
}

QtPlatformWindow *QtWindowSystem::windowFor(QWidget *window)
{
    if (!window)
        return nullptr;
    if (QtPlatformWindow *adapter = m_adapters.value(window))
        return adapter;
    auto *adapter = new QtPlatformWindow(window);
    m_adapters.insert(window, adapter);
    // destroyed is emitted after the QWidget part is gone, so forget() takes a QObject and
    // m_adapters is keyed by QObject pointer.
    connect(window, &QObject::destroyed, this, &QtWindowSystem::forget);
    return adapter;
}

void QtWindowSystem::forget(QObject *widget)
{
    QtPlatformWindow *adapter = m_adapters.take(widget);
    if (!adapter)
        return;
    Q_EMIT windowGone(adapter);
    delete adapter;
}

QList<QWidget *> QtWindowSystem::orderedWidgets() const
{
    QList<QWidget *> order;
    if (QWidget *active = QApplication::activeWindow(); active && isOrdinaryWindow(active))
        order << active;
    // m_recent may hold windows that have since closed or been hidden, so each entry is checked
    // again; contains() keeps the active window from appearing twice.
    for (const QPointer<QWidget> &w : m_recent) {
        if (w && isOrdinaryWindow(w) && !order.contains(w.data()))
            order << w.data();
    }
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (isOrdinaryWindow(w) && !order.contains(w))
            order << w;
    }
    return order;
}

QList<PlatformWindow *> QtWindowSystem::windowOrder() const
{
    QList<PlatformWindow *> order;
    for (QWidget *w : orderedWidgets())
        order << const_cast<QtWindowSystem *>(this)->windowFor(w);
    return order;
}

PlatformWindow *QtWindowSystem::frontNonFloatingWindow() const
{
    for (QWidget *w : orderedWidgets()) {
        if (w->windowType() != Qt::Tool)
            return const_cast<QtWindowSystem *>(this)->windowFor(w);
    }
    return nullptr;
}

QRect QtWindowSystem::screenArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void QtWindowSystem::sendBehind(PlatformWindow *window, PlatformWindow *reference)
{
    auto *w = static_cast<QtPlatformWindow *>(window)->widget();
    auto *ref = static_cast<QtPlatformWindow *>(reference)->widget();
    if (!w || !ref || w == ref)
        return;
    QList<QWidget *> order = orderedWidgets();
    order.removeOne(w);
    const qsizetype at = order.indexOf(ref);
    // Example: order A, B, C with w = A and ref = C gives B, C, A; a reference missing from the
    // order puts w last.
    order.insert(at < 0 ? order.size() : at + 1, w);
    // Qt can only raise a window to the top, so restack the whole order from the back.
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        (*it)->raise();
    m_recent.clear();
    for (QWidget *x : order)
        m_recent << x;
}

bool QtWindowSystem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow()) {
            // Dead pointers go too, so each window appears at most once and stale entries do not
            // pile up.
            m_recent.removeIf([w](const QPointer<QWidget> &p) { return !p || p == w; });
            m_recent.prepend(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnolt
