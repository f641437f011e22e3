/*
 * Test helpers that drive and read the tick boxes of the rows directly under an item view's root
 * index: clickTickBox finds the box through checkIndicatorCenter and sends a real mouse click to
 * the viewport, and tickedTitles reads back which rows the model reports as checked.
 */
#include "support/gui/ViewInput.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace varnolt::test {

QPoint checkIndicatorCenter(const QAbstractItemView &view, const QModelIndex &index)
{
    // The option describes a left-aligned item with a check indicator and text, so the view's
    // style places the indicator inside the cell's visual rect as it would for such an item.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.fontMetrics = view.fontMetrics();
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    return box.center();
}

void clickTickBox(QAbstractItemView &view, int row)
{
    const QModelIndex index = view.model()->index(row, 0, view.rootIndex());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, checkIndicatorCenter(view, index));
}

QStringList tickedTitles(const QAbstractItemView &view)
{
    QStringList titles;
    const QAbstractItemModel *model = view.model();
    for (int r = 0; r < model->rowCount(view.rootIndex()); ++r) {
        const QModelIndex index = model->index(r, 0, view.rootIndex());
        // Only fully checked rows count; partially checked ones are skipped.
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            titles << index.data().toString();
    }
    return titles;
}

} // namespace varnolt::test
