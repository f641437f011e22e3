#include "gui/mainwindow/ReleaseItemDelegate.h"

#include "core/mainwindow/ReleaseListModel.h"

#include <QApplication>
#include <QStyle>

namespace varnolt {

QSize ReleaseItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(RowHeight);
    return size;
}

void ReleaseItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &cell,
                                const QModelIndex &index) const
{
    // The selected row is the only row marked; no extra frame for the view's current row.
    QStyleOptionViewItem option = cell;
    option.state &= ~QStyle::State_HasFocus;
    if (index.column() != ReleaseListModel::PriceColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style already keeps a text margin; narrow the cell by the rest of the inset.
    QStyleOptionViewItem narrowed = option;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const int extra = std::max(0, PriceInset - margin);
    narrowed.rect.setRight(narrowed.rect.right() - extra);
    // The background still fills the whole cell.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    QStyledItemDelegate::paint(painter, narrowed, index);
}

} // namespace varnolt
