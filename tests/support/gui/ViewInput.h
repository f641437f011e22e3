#pragma once

#include <QAbstractItemView>
#include <QPoint>
#include <QStringList>

namespace varnolt::test {

// Where the tick box of a cell is drawn, in the view's viewport coordinates.
QPoint checkIndicatorCenter(const QAbstractItemView &view, const QModelIndex &index);

// Clicks the tick box of row `row` (of the view's model) in column 0.
void clickTickBox(QAbstractItemView &view, int row);

// The column-0 texts of the ticked rows, in the order the view shows them.
QStringList tickedTitles(const QAbstractItemView &view);

} // namespace varnolt::test
