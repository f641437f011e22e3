#pragma once

#include <QPushButton>

namespace varnolt {

// A push button that shows when the keyboard is on it. The style draws a button with the
// keyboard as it draws the default button, so that the default button looked the same with the
// keyboard and without; this one draws a frame inside its edge, in the highlight colour, while
// it has the keyboard and the keyboard has moved the focus in its window (as a style shows a
// focus frame only then).
class FocusFrameButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FocusFrameButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace varnolt
