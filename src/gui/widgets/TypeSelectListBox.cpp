#include "gui/widgets/TypeSelectListBox.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace varnolt {

namespace {

const QColor EvenRowColour(234, 239, 254);
const QColor OddRowColour(255, 255, 255);

// The character of a key typed with Ctrl, whose own text is a control character: the letter,
// digit or sign on the key (case does not matter to the search).
QString commandKeyText(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key)).toLower();
    return event.text();
}

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

TypeSelectListBox::TypeSelectListBox(QWidget *parent)
    : QTreeView(parent)
    , m_clock(&monotonicMs)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);

    // Fixed colours for the stripes, so the text colour must be fixed too; the selection
    // keeps the desktop's highlight colours, active and inactive, with plain text while the
    // window is inactive.
    QPalette p = palette();
    p.setColor(QPalette::Base, OddRowColour);
    p.setColor(QPalette::AlternateBase, EvenRowColour);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

void TypeSelectListBox::setColumnWidthPercents(QList<int> percents)
{
    m_percents = std::move(percents);
    applyColumnWidths();
}

int TypeSelectListBox::sortedColumn() const
{
    if (!model())
        return -1;
    const int column = isSortingEnabled() || header()->isSortIndicatorShown()
                           ? header()->sortIndicatorSection()
                           : m_typeSelectColumn;
    return column >= 0 && column < model()->columnCount(rootIndex()) ? column : -1;
}

void TypeSelectListBox::selectRow(const QString &prefix)
{
    if (!model() || !selectionModel() || model()->rowCount(rootIndex()) == 0)
        return;
    const int row = TypeSelect::findRow(*model(), sortedColumn(), prefix, rootIndex());
    if (row < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex at = model()->index(row, 0, rootIndex());
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
    scrollTo(at);
}

int TypeSelectListBox::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool TypeSelectListBox::typeSelect(const QString &key)
{
    if (sortedColumn() < 0)
        return false;
    const std::optional<QString> prefix = m_typeSelect.keyTyped(key, m_clock());
    if (!prefix)
        return false;
    selectRow(*prefix);
    return true;
}

void TypeSelectListBox::keyPressEvent(QKeyEvent *event)
{
    // Qt matches the menus' and the window's shortcuts (after the menus' enabling pass) before
    // a key reaches the focus widget, so a key with Ctrl gets here only when none of them took
    // it. It joins the burst like the key alone and goes on to the window.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        typeSelect(commandKeyText(*event));
        event->ignore();
        return;
    }
    // Space is never the view's tick key: it types a blank, or does nothing.
    if (typeSelect(event->text()) || event->text() == QStringLiteral(" ")) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TypeSelectListBox::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    dropUnselectedCurrent();
}

void TypeSelectListBox::selectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    dropUnselectedCurrent();
}

void TypeSelectListBox::dropUnselectedCurrent()
{
    // The view draws its current row with the focus frame, which looks like a selection, and
    // makes the first row current when it takes the focus. The commands act on the selected
    // row only, so without one there is no current row either; the arrow keys then start
    // from the first row.
    if (selectionModel() && !selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TypeSelectListBox::keyboardSearch(const QString &)
{
    // Typing selects only on the sorted column (keyPressEvent); the view's own search is off.
}

void TypeSelectListBox::mousePressEvent(QMouseEvent *event)
{
    const int before = selectedRow();
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton && selectedRow() >= 0 && selectedRow() != before)
        Q_EMIT contextualSelection(event->globalPosition().toPoint());
}

bool TypeSelectListBox::event(QEvent *event)
{
    const bool handled = QTreeView::event(event);
    // The frame is painted here, around the viewport; while the list has the keyboard focus
    // it is drawn in the highlight colour, so the person sees where typing goes.
    if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
        QPainter painter(this);
        const int width = frameWidth();
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(frameRect()).adjusted(width / 2.0, width / 2.0, -width / 2.0,
                                                      -width / 2.0));
    }
    return handled;
}

bool TypeSelectListBox::viewportEvent(QEvent *event)
{
    const bool handled = QTreeView::viewportEvent(event);
    // The viewport also changes width when the scroll bar comes or goes.
    if (event->type() == QEvent::Resize)
        applyColumnWidths();
    return handled;
}

void TypeSelectListBox::applyColumnWidths()
{
    if (m_percents.isEmpty() || !model())
        return;
    const int width = viewport()->width();
    int used = 0;
    const int last = int(m_percents.size()) - 1;
    for (int column = 0; column < last; ++column) {
        const int w = width * m_percents[column] / 100;
        header()->resizeSection(column, w);
        used += w;
    }
    // The last column takes the rest, so the columns fill the list without a scroll bar.
    header()->resizeSection(last, std::max(0, width - used));
}

void TypeSelectListBox::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    if (!selectionModel() || !selectionModel()->isRowSelected(index.row(), index.parent()))
        painter->fillRect(option.rect, index.row() % 2 == 0 ? EvenRowColour : OddRowColour);
    QTreeView::drawRow(painter, option, index);
}

} // namespace varnolt
