#pragma once

#include "core/archives/ArchiveEntry.h"

#include "core/common/PermutableModel.h"

#include <QAbstractListModel>
#include <QList>

namespace varnolt {

// The rows of the archive window's list (ArchiveList): one per item of "Archived Lists",
// headed "Release Date", showing the first ten characters of the file name right-aligned.
// Each row keeps its entry with the real file name. The rows are always in the list's sort
// order (ArchiveEntry::lessThan, ascending until a heading click reverses it).
class ArchiveListModel : public PermutableModel<QAbstractListModel>
{
    Q_OBJECT

public:
    explicit ArchiveListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Globals.LoadArchiveList: removes every row, then lists folder afresh in sort order.
    void load(const QString &folder);

    const QList<ArchiveEntry> &entries() const { return m_entries; }
    const ArchiveEntry &entry(int row) const { return m_entries.at(row); }
    Qt::SortOrder sortOrder() const { return m_order; }

    // The count line (StatusCount) for the rows held now, and for any number of rows.
    QString countText() const { return countText(m_entries.size()); }
    static QString countText(qsizetype rows);

private:
    void arrange(QList<ArchiveEntry> &entries) const;

    QList<ArchiveEntry> m_entries;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace varnolt
