#include "gui/platform/WindowPlacer.h"

#include "core/common/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace varnolt {

namespace {

bool isPlacedWindow(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// What the window manager adds around a window's own area.
QMargins decorations(const QWidget *w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom()};
}

} // namespace

WindowPlacer::WindowPlacer(QWidget *anchor, QObject *parent)
    : QObject(parent)
    , m_anchor(anchor)
{
    qApp->installEventFilter(this);
}

void WindowPlacer::place(QWidget *window) const
{
    QWidget *anchor = m_anchor;
    if (!anchor || window == anchor || !isPlacedWindow(window))
        return;
    const QScreen *screen = anchor->isVisible() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();

    // A window not yet framed by the window manager reports no decorations; it will get the
    // same kind as the main window.
    QMargins around = decorations(window);
    if (around.isNull() && !window->testAttribute(Qt::WA_WState_Visible))
        around = decorations(anchor);
    // pos() is where the frame's top-left corner is, or is asked to be.
    const QRect frame(window->pos(), window->size().grownBy(around));

    QRect placed;
    if (!window->testAttribute(Qt::WA_Moved) && anchor->isVisible())
        placed = WindowPlacement::centredOn(frame.size(), anchor->frameGeometry(), area);
    else
        placed = WindowPlacement::keptWithin(frame, area);
    if (placed != frame || !window->testAttribute(Qt::WA_Moved))
        window->move(placed.topLeft()); // move() places the frame's top-left corner
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    // Show reaches the widget before the window system maps it, so the window appears in
    // its place rather than jumping there.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow())
            place(w);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnolt
