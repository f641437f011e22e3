/*
 * Implements PlatformWindow and WindowSystem with plain public fields, so window-menu tests can
 * set window state directly and count the calls made. FakeWindowSystem keeps the open windows
 * front first. open() and FakeWindow::show() put a window at the front, and sendBehind() moves one
 * just behind a reference and records the call. A window only knows its system after open(), so
 * show() on a window that was never opened just counts.
 */
#pragma once

#include "core/platform/PlatformWindow.h"
#include "core/platform/WindowSystem.h"

#include <QList>
#include <QRect>
#include <QString>

#include <utility>

namespace varnolt::test {

// A window whose frame, state and calls are plain fields.
class FakeWindow : public PlatformWindow
{
public:
    explicit FakeWindow(QString title, qint32 number, QRect frame = {100, 80, 688, 564})
        : m_title(std::move(title)), m_number(number), m_frame(frame)
    {
    }

    QString m_title;
    qint32 m_number;
    QRect m_frame;
    // Tests flip these to remove the zoom box, block collapsing or make a window floating;
    // collapses and shows count the calls.
    bool zoomBox = true;
    bool collapsible = true;
    bool floating = false;
    int collapses = 0;
    int shows = 0;

    QString title() const override { return m_title; }
    QRect frame() const override { return m_frame; }
    void setFrame(const QRect &frame) override { m_frame = frame; }
    bool hasZoomBox() const override { return zoomBox; }
    bool isCollapsible() const override { return collapsible; }
    void collapse() override { ++collapses; }
    void show() override;
    qint32 entryNumber() const override { return m_number; }

    // Set by FakeWindowSystem::open. It stays null for windows put into order directly, so their
    // show() leaves the order alone.
    class FakeWindowSystem *system = nullptr;
};

// The open windows in a list kept front to back; show() moves a window to the front.
class FakeWindowSystem : public WindowSystem
{
public:
    QList<FakeWindow *> order;
    QRect area{0, 0, 1024, 768};
    // Each sendBehind call as a (window, reference) pair, in call order.
    QList<std::pair<PlatformWindow *, PlatformWindow *>> sendBehindCalls;

    void open(FakeWindow &w)
    {
        w.system = this;
        order.prepend(&w);
    }

    QList<PlatformWindow *> windowOrder() const override
    {
        return QList<PlatformWindow *>(order.cbegin(), order.cend());
    }
    // Skips floating windows, so a floating window in front still yields the first ordinary window
    // behind it, or null if none.
    PlatformWindow *frontNonFloatingWindow() const override
    {
        for (FakeWindow *w : order) {
            if (!w->floating)
                return w;
        }
        return nullptr;
    }
    QRect screenArea() const override { return area; }
    void sendBehind(PlatformWindow *window, PlatformWindow *reference) override
    {
        sendBehindCalls.append(std::make_pair(window, reference));
        auto *w = static_cast<FakeWindow *>(window);
        order.removeOne(w);
        // The index is taken after removal, so the window lands right behind the reference. If the
        // reference is not listed, indexOf gives -1 and the window goes to the front.
        order.insert(order.indexOf(static_cast<FakeWindow *>(reference)) + 1, w);
    }
};

// Defined after FakeWindowSystem because it touches that class's order list.
inline void FakeWindow::show()
{
    ++shows;
    if (system) {
        system->order.removeOne(this);
        system->order.prepend(this);
    }
}

} // namespace varnolt::test
