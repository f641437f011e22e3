#include "core/archives/ArchiveListModel.h"

#include "core/archives/ArchiveFolder.h"

#include <algorithm>

namespace varnolt {

ArchiveListModel::ArchiveListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ArchiveListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ArchiveListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ArchiveEntry &item = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole: return item.rowText();
    // The row shows only the date; the whole name tells apart files that share one.
    case Qt::ToolTipRole: return item.fileName;
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ArchiveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0)
        return {};
    if (role == Qt::DisplayRole)
        return QStringLiteral("Release Date");
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void ArchiveListModel::arrange(QList<ArchiveEntry> &entries) const
{
    if (m_order == Qt::AscendingOrder)
        std::sort(entries.begin(), entries.end(), &ArchiveEntry::lessThan);
    else
        std::sort(entries.begin(), entries.end(),
                  [](const ArchiveEntry &a, const ArchiveEntry &b) { return ArchiveEntry::lessThan(b, a); });
}

void ArchiveListModel::load(const QString &folder)
{
    QList<ArchiveEntry> entries = ArchiveFolder::list(folder);
    arrange(entries);
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void ArchiveListModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QStringList keptNames;
    for (const QModelIndex &index : before)
        keptNames << m_entries.value(index.row()).fileName;
    m_order = order;
    arrange(m_entries);
    // File names are unique in a folder, so a kept index (the selection) follows its file.
    QModelIndexList after;
    after.reserve(before.size());
    for (const QString &name : keptNames) {
        const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                     [&](const ArchiveEntry &e) { return e.fileName == name; });
        after << (it == m_entries.cend() ? QModelIndex()
                                         : index(int(it - m_entries.cbegin()), 0));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ArchiveListModel::countText(qsizetype rows)
{
    if (rows == 0)
        return QStringLiteral("No archived comic lists have been saved");
    if (rows == 1)
        return QStringLiteral("There is 1 archived comic list saved");
    return QStringLiteral("There are %1 archived comic lists saved").arg(rows);
}

} // namespace varnolt
