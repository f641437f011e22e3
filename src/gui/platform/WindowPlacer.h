#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace varnolt {

// Puts every window of the program wholly on the screen that shows the anchor (the main
// window) as it is shown. A window that never chose a place is centred on the anchor; one
// that did (its own placement, a dialog centred on its parent) keeps it when that fits and is
// moved onto the screen when not. The frame counts, decorations included: before the window
// manager has framed a new window, the anchor's frame stands in for its decorations.
class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    explicit WindowPlacer(QWidget *anchor, QObject *parent = nullptr);

    // Places window as showing it would (also used for a window shown before the placer).
    void place(QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_anchor;
};

} // namespace varnolt
