#pragma once

#include <QList>

namespace varnolt {

class ReleaseListModel;

// The order in which a publisher list shows its rows. The model keeps the rows in file
// order and the list box sorts a view of them by its sort heading (HeadingIndex): titles and
// item codes by text (ignoring case first, then exactly), prices by amount. Sorts are stable,
// so rows that compare equal keep their file order.
namespace ReleaseOrder {

// The strict order of two rows of the model (by index) sorted ascending by column: rows
// that compare equal keep their file order. Both the list box and the pull list use it.
bool rowLessThan(const ReleaseListModel &model, int a, int b, int column);

// Puts some of the model's row indexes into the order the list shows them in.
void sortAsShown(const ReleaseListModel &model, QList<int> &rows);

} // namespace ReleaseOrder
} // namespace varnolt
