#pragma once

#include <QWidget>

namespace varnolt {

// The program icon in a 64 x 64 canvas named "Canvas1", as the About box and the alerts show
// it (the alerts place it at 20, 20).
class IconCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Size = 64;

    explicit IconCanvas(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace varnolt
