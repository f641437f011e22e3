#pragma once

#include <QStyledItemDelegate>

namespace varnolt {

// Draws the cells of a publisher list: rows 22 pixels high, and the price column's text
// 5 pixels in from the cell's right edge.
class ReleaseItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 22;
    static constexpr int PriceInset = 5;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace varnolt
