#pragma once

#include <QList>
#include <QString>

namespace varnolt {

class ReleaseListModel;
struct ReleaseRow;

// The order in which a publisher list shows its rows. The model keeps the rows in file
// order and the list box sorts a view of them by its sort heading (HeadingIndex): titles and
// item codes by text (ignoring case first, then exactly), prices by amount. Sorts are stable,
// so rows that compare equal keep their file order.
namespace ReleaseOrder {

// Whether row a stands before row b when the list is sorted ascending by column.
bool lessThan(const ReleaseRow &a, const ReleaseRow &b, int column);

// Row indexes of the model in the order shown, for its heading and the given direction.
QList<int> shownOrder(const ReleaseListModel &model, Qt::SortOrder order = Qt::AscendingOrder);
// Puts some of the model's row indexes (in file order) into the order they are shown in;
// they keep the relative order they have in shownOrder().
void sortAsShown(const ReleaseListModel &model, QList<int> &rows,
                 Qt::SortOrder order = Qt::AscendingOrder);

} // namespace ReleaseOrder
} // namespace varnolt
