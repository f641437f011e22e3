#pragma once

#include "core/platform/WindowSystem.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace varnolt {

class QtPlatformWindow;

// The program's open top-level windows in front-to-back order. The window system does not
// tell Qt the stacking order, so the order is kept here from activations: the active window
// first, then the others by how recently they were active.
class QtWindowSystem : public QObject, public WindowSystem
{
    Q_OBJECT

public:
    explicit QtWindowSystem(QObject *parent = nullptr);
    ~QtWindowSystem() override;

    // The adapter of a top-level widget, made on first request and kept until the widget goes
    // (windowGone() is emitted first).
    QtPlatformWindow *windowFor(QWidget *window);

    QList<PlatformWindow *> windowOrder() const override;
    PlatformWindow *frontNonFloatingWindow() const override;
    QRect screenArea() const override;
    void sendBehind(PlatformWindow *window, PlatformWindow *reference) override;

Q_SIGNALS:
    void windowGone(PlatformWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> orderedWidgets() const;
    void forget(QObject *widget);

    QList<QPointer<QWidget>> m_recent; // most recently activated first
    QHash<QObject *, QtPlatformWindow *> m_adapters;
};

} // namespace varnolt
