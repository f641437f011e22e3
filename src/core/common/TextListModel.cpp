/*
 * Keeps texts for a one-column view. setTexts() sorts incoming texts into the current order and
 * resets the model only when they differ. sort() reorders the shown rows in place through
 * sortRows(), so selections follow their texts. m_order, set by sort(), decides the direction for
 * both.
 */
#include "core/common/TextListModel.h"

#include "core/common/TextOrder.h"
#include "core/common/TypeSelect.h"

#include <algorithm>

namespace varnolt {

TextListModel::TextListModel(QString heading, QObject *parent)
    : PermutableModel(parent)
    , m_heading(std::move(heading))
{
}

int TextListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex &index, int role) const
{
    // Invalid or foreign indexes are rejected before m_texts is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_texts[index.row()];
    return {};
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return m_heading;
    // The texts are kept sorted.
    if (orientation == Qt::Horizontal && section == 0 && role == TypeSelect::RowsAscendingRole)
        return m_order == Qt::AscendingOrder;
    return {};
}

void TextListModel::arrange(QStringList &texts) const
{
    // The recount's titles come in this order already: checking costs far less than sorting.
    if (!std::is_sorted(texts.cbegin(), texts.cend(), &TextOrder::lessThan))
        std::stable_sort(texts.begin(), texts.end(), &TextOrder::lessThan);
    // lessThan is strict, so reversing the ascending order gives the exact descending order.
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
}

void TextListModel::setTexts(QStringList texts)
{
    arrange(texts);
    // Compared after arranging, so the same texts in another order cause no reset.
    if (texts == m_texts)
        return;
    beginResetModel();
    m_texts = std::move(texts);
    endResetModel();
}

void TextListModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0)
        return;
    // Stored before sorting, so later setTexts() calls arrange in the same direction.
    m_order = order;
    if (order == Qt::AscendingOrder)
        sortRows(m_texts, [](const QString &a, const QString &b) { return TextOrder::lessThan(a, b); });
    else
        sortRows(m_texts, [](const QString &a, const QString &b) { return TextOrder::lessThan(b, a); });
}

} // namespace varnolt
