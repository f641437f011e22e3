#pragma once

#include "core/platform/PlatformWindow.h"

#include <QPointer>
#include <QWidget>

namespace varnolt {

// A top-level widget as the Window menu sees it. The entry number is taken once, from the
// native window id, so it stays fixed while the window is open.
class QtPlatformWindow : public PlatformWindow
{
public:
    explicit QtPlatformWindow(QWidget *window);

    QWidget *widget() const { return m_window; }

    QString title() const override;
    QRect frame() const override;
    void setFrame(const QRect &frame) override;
    bool hasZoomBox() const override;
    bool isCollapsible() const override;
    void collapse() override;
    void show() override;
    qint32 entryNumber() const override { return m_entryNumber; }

private:
    QPointer<QWidget> m_window;
    qint32 m_entryNumber;
};

} // namespace varnolt
