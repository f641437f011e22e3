/*
 * Slides a window's content rectangle to the end rectangle SmoothResizePlan works out, using a
 * QVariantAnimation whose values are applied step by step. At most one slide runs per window: it
 * is found by object name and stopped before a new one starts.
 */
#include "gui/prefs/SmoothResize.h"

#include "core/prefs/SmoothResizePlan.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace varnolt::Globals {

namespace {

// Marks the running slide among the window's direct children; a stopped slide loses the name, so
// no later search finds it before deletion.
const char *const AnimationName = "SmoothResizeAnimation";
constexpr int SlideMilliseconds = 180;

// Moves by the content's offset rather than setting the content rectangle, so that a window
// whose frame is not known yet (not shown) keeps its placement.
void apply(QWidget *window, const QRect &geometry)
{
    const QPoint offset = geometry.topLeft() - window->geometry().topLeft();
    if (!offset.isNull())
        window->move(window->pos() + offset);
    // Equal minimum and maximum mean a fixed-size window, which gets the new size as its fixed
    // size, since a plain resize stays within those bounds.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(geometry.size());
    else
        window->resize(geometry.size());
}

void finish(QWidget *window, const QRect &geometry, const std::function<void()> &done)
{
    apply(window, geometry);
    window->update();
    if (done)
        done();
}

} // namespace

void SmoothResize(QWidget *window, int newWidth, int newHeight, int anchor,
                  std::function<void()> done)
{
    if (auto *running = window->findChild<QVariantAnimation *>(QLatin1StringView(AnimationName),
                                                               Qt::FindDirectChildrenOnly)) {
        running->setObjectName(QString());
        // Disconnected first, so nothing the old slide emits afterwards runs its apply or done.
        running->disconnect();
        running->stop(); // deletes it later
    }

    const SmoothResizePlan plan = SmoothResizePlan::make(window->frameGeometry(),
                                                         window->geometry(), newWidth,
                                                         newHeight, anchor);
    // With no animation called for, a hidden window or no change, the geometry is set and done
    // runs before this returns.
    if (!plan.animate || !window->isVisible() || plan.geometry == window->geometry()) {
        finish(window, plan.geometry, done);
        return;
    }

    // The content rectangle slides; the frame around it follows by the same amounts.
    auto *slide = new QVariantAnimation(window);
    slide->setObjectName(QLatin1StringView(AnimationName));
    slide->setStartValue(window->geometry());
    slide->setEndValue(plan.geometry);
    slide->setDuration(SlideMilliseconds);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<QWidget> target(window);
    QObject::connect(slide, &QVariantAnimation::valueChanged, window,
                     [target](const QVariant &value) {
                         if (target)
                             apply(target, value.toRect());
                     });
    QObject::connect(slide, &QVariantAnimation::finished, window,
                     [target, geometry = plan.geometry, done = std::move(done)] {
                         if (target)
                             finish(target, geometry, done);
                     });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace varnolt::Globals
