/*
 * Holds texts shown as one column under a fixed heading. setTexts replaces the whole list inside a
 * reset, and data answers display and tooltip roles with the same text.
 */
#include "core/mainwindow/TextListModel.h"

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
    // checkIndex rejects out-of-range indexes and indexes with a parent, so m_texts is read only
    // within bounds.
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

void TextListModel::setTexts(const QStringList &texts)
{
    // An equal list sends no reset signals.
    if (texts == m_texts)
        return;
    beginResetModel();
    m_texts = texts;
    endResetModel();
}

} // namespace varnolt
