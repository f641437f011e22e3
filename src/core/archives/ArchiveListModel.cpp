/*
 * Holds the archive window's rows for a view. load lists the folder, sorts the entries with
 * arrange in m_order and swaps them in with a model reset. sort stores the new order and moves the
 * existing rows through sortRows, so kept indexes follow their files. Because m_order is shared, a
 * later load comes back in the direction the heading last chose.
 */
#include "core/archives/ArchiveListModel.h"

#include "core/archives/ArchiveFolder.h"

#include <algorithm>

namespace varnolt {

ArchiveListModel::ArchiveListModel(QObject *parent)
    : PermutableModel(parent)
{
}

int ArchiveListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ArchiveListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects a row out of range before m_entries is indexed.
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
    // For descending order the arguments are swapped instead of negating the result, which keeps
    // the comparison strict. A negation would answer true for equal entries.
    if (m_order == Qt::AscendingOrder)
        std::sort(entries.begin(), entries.end(), &ArchiveEntry::lessThan);
    else
        std::sort(entries.begin(), entries.end(),
                  [](const ArchiveEntry &a, const ArchiveEntry &b) { return ArchiveEntry::lessThan(b, a); });
}

void ArchiveListModel::load(const QString &folder)
{
    // Sorting happens before the reset, so the view only ever receives the rows already in order.
    QList<ArchiveEntry> entries = ArchiveFolder::list(folder);
    arrange(entries);
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void ArchiveListModel::sort(int column, Qt::SortOrder order)
{
    // Only column 0 exists. A call for another column changes neither the rows nor m_order.
    if (column != 0)
        return;
    m_order = order;
    // File names are unique in a folder, so the order is strict and a kept index (the
    // selection) follows its file.
    if (order == Qt::AscendingOrder)
        sortRows(m_entries, &ArchiveEntry::lessThan);
    else
        sortRows(m_entries, [](const ArchiveEntry &a, const ArchiveEntry &b) {
            return ArchiveEntry::lessThan(b, a);
        });
}

QString ArchiveListModel::countText(qsizetype rows)
{
    // For example, 0 gives the "No ..." sentence, 1 the singular one and 3 gives "There are 3
    // archived comic lists saved".
    if (rows == 0)
        return QStringLiteral("No archived comic lists have been saved");
    if (rows == 1)
        return QStringLiteral("There is 1 archived comic list saved");
    return QStringLiteral("There are %1 archived comic lists saved").arg(rows);
}

} // namespace varnolt
