#pragma once

#include "core/common/TypeSelect.h"

#include <QList>
#include <QTreeView>

#include <functional>

namespace varnolt {

// The list box of the program's visible lists: a flat, single-selection list with headings,
// striped rows (even rows light blue, odd rows white), the selection in the desktop's
// highlight colours for an active and an inactive window (white text only while the window is
// active), and type-to-select on the sorted column: letters typed within half a second of the
// first one select the first row whose text in that column begins with them. Only a selected
// row is ever drawn as the current one: taking the focus marks no row.
//
// The list never claims a key before the shortcuts: a key that a menu item or a window
// shortcut takes (Ctrl+D, Ctrl+1, the main window's Ctrl with an arrow) never reaches
// type-select. A key typed with Ctrl that nothing takes (a disabled item's too, and Ctrl+W,
// which the main window beeps at) takes part in a burst like the key alone, and is left to
// the window. No typed key is reported as handled. Space types a blank (titles have blanks)
// and never ticks a row; a row is ticked with the mouse.
class TypeSelectListBox : public QTreeView
{
    Q_OBJECT

public:
    explicit TypeSelectListBox(QWidget *parent = nullptr);

    // The clock of the type-select bursts, in milliseconds; tests pass their own.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Column widths in percent of the list's width, kept when the list is resized (as
    // "70%,17%,13%"). Empty: the widths are left alone.
    void setColumnWidthPercents(QList<int> percents);

    // The column type-select searches: the heading the list is sorted by, else the column
    // set below, or -1.
    int sortedColumn() const;
    // The column that counts as the sort column while no heading shows an arrow (rows in an
    // order of their own that type-select still searches by that column's text); -1: none.
    void setTypeSelectColumn(int column) { m_typeSelectColumn = column; }

    // Selects the first row whose sorted-column text begins with prefix (case ignored), or
    // clears the selection when none does; an empty list is left alone.
    void selectRow(const QString &prefix);

    // The selected row of the model as shown (its sorted order), or -1.
    int selectedRow() const;

Q_SIGNALS:
    // A right click changed the selected row; globalPos is where the pointer was.
    void contextualSelection(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void keyboardSearch(const QString &search) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    void applyColumnWidths();
    void dropUnselectedCurrent();
    // Feeds a typed key to the burst and selects by the prefix; false when the key is no
    // part of a burst or the list has no sorted column.
    bool typeSelect(const QString &key);

    TypeSelect m_typeSelect;
    std::function<qint64()> m_clock;
    QList<int> m_percents;
    int m_typeSelectColumn = -1;
};

} // namespace varnolt
