#include "core/common/TextListModel.h"

#include "core/common/TextOrder.h"

#include <algorithm>

namespace varnolt {

TextListModel::TextListModel(QString heading, QObject *parent)
    : QAbstractListModel(parent)
    , m_heading(std::move(heading))
{
}

int TextListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex &index, int role) const
{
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
    return {};
}

void TextListModel::arrange(QStringList &texts) const
{
    // A check in one pass is far cheaper than a sort, and the recount's lists pass it.
    if (!std::is_sorted(texts.cbegin(), texts.cend(), &TextOrder::lessThan))
        std::stable_sort(texts.begin(), texts.end(), &TextOrder::lessThan);
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
}

void TextListModel::setTexts(QStringList texts)
{
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end()); // back to ascending for the check
    arrange(texts);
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
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QStringList keptTexts;
    for (const QModelIndex &index : before)
        keptTexts << m_texts.value(index.row());
    QStringList texts = m_texts;
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
    m_order = order;
    arrange(texts);
    m_texts = std::move(texts);
    // Rows of equal text are interchangeable; a kept index stays on its text.
    QModelIndexList after;
    after.reserve(before.size());
    for (const QString &text : keptTexts) {
        const int row = int(m_texts.indexOf(text));
        after << (row < 0 ? QModelIndex() : this->index(row, 0));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace varnolt
