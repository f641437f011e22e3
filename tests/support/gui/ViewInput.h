#pragma once

#include <QAbstractItemView>
#include <QPoint>

namespace varnolt::test {

// Where the tick box of a cell is drawn, in the view's viewport coordinates.
QPoint checkIndicatorCenter(const QAbstractItemView &view, const QModelIndex &index);

// Clicks the tick box of row `row` (of the view's model) in column 0.
void clickTickBox(QAbstractItemView &view, int row);

} // namespace varnolt::test
