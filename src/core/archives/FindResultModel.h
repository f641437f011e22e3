#pragma once

#include "core/archives/FindResult.h"

#include "core/common/PermutableModel.h"

#include <QAbstractListModel>
#include <QList>

namespace varnolt {

// The find window's result list (ResultList): one row per result, showing its title under
// the heading "Title"; where the title stood rides along with the row. Rows stay in the
// order the search gave them until the heading sorts them by title (ignoring case, then
// exactly; equal titles keep their order), and a sort moves whole results. Type-select reads
// rows in search order one by one, and halves them only once they are sorted ascending.
class FindResultModel : public PermutableModel<QAbstractListModel>
{
    Q_OBJECT

public:
    explicit FindResultModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setResults(QList<FindResult> results);
    void clear() { setResults({}); }

    const QList<FindResult> &results() const { return m_results; }
    // The result of a row, or nothing for a row out of range.
    const FindResult *result(int row) const;

private:
    QList<FindResult> m_results;
    bool m_ascending = false; // sorted ascending by title since the last results came
};

} // namespace varnolt
