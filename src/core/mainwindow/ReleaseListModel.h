#pragma once

#include "core/releases/ReleaseRows.h"

#include <QAbstractTableModel>
#include <QList>

namespace varnolt {

// The rows of one publisher list (ListBox1..ListBox8). Rows stay in file order here; the
// list box sorts a view of them by its sort heading (HeadingIndex).
//
// Two ways to tick: setData() with Qt::CheckStateRole is the user's click and emits
// userTicked() after the change; setTicked()/setTicks() are for the program (keyword passes,
// restores) and never emit userTicked().
class ReleaseListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TitleColumn = 0, CodeColumn = 1, PriceColumn = 2, ColumnCount = 3 };
    enum Role { SortRole = Qt::UserRole + 1 }; // title and code as text, price as a number

    explicit ReleaseListModel(int listBox, QObject *parent = nullptr);

    int listBox() const { return m_listBox; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The rows as kept; the passes, orders and totals read them here.
    const ReleaseRows &releases() const { return m_rows; }
    // Row i, or all rows, as values (their texts share the list's text).
    ReleaseRow row(int i) const { return m_rows.row(i); }
    QList<ReleaseRow> rows() const { return m_rows.toList(); }

    void clear();
    void setRows(ReleaseRows rows);
    void setRows(const QList<ReleaseRow> &rows) { setRows(ReleaseRows::fromList(rows)); }
    void appendRow(const ReleaseRow &row);

    bool isTicked(int i) const { return m_rows.isTicked(i); }
    // Program ticks: change the data, tell the views, never emit userTicked().
    void setTicked(int i, bool ticked);
    // Sets every row's tick at once; ticks.size() must equal rowCount(). One dataChanged.
    void setTicks(const QList<bool> &ticks);
    QList<bool> ticks() const;

    // The column marked as the list's sort heading (HeadingIndex); -1 for none. Setting
    // another column sorts it ascending; setting the same one keeps its direction.
    int headingIndex() const { return m_headingIndex; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setHeadingIndex(int column);
    // A heading click: the column and the direction the user chose.
    void setSortHeading(int column, Qt::SortOrder order);

Q_SIGNALS:
    // The user changed the tick of row i (a click or a key on the tick box).
    void userTicked(int row);
    void headingIndexChanged(int column);

private:
    int m_listBox;
    int m_headingIndex = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    ReleaseRows m_rows;
};

} // namespace varnolt
