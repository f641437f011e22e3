#pragma once

#include <QWidget>

namespace varnolt {

class SelectionState;
class TextListModel;
class TypeSelectListBox;

// The "Current Selections" window: a small floating window listing the title of every
// ticked release of the eight publisher lists, sorted, kept current by every recount
// (SelectionState::currentList) whether it is shown or hidden. Created hidden; its list is
// ListBox1, headed "Title".
class CurrentList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultWidth = 190;
    static constexpr int DefaultHeight = 288;
    // The list's font: the 10-point system font (SystemFont).
    static constexpr double ListPoints = 10.0;

    CurrentList(const SelectionState &state, QWidget *mainWindow);

    TypeSelectListBox *list() const { return m_list; }

    // Puts the window's top level with the main window's and its left 12 pixels right of
    // the main window's right edge, moved back inside the available screen area where it
    // would leave it.
    void placeBeside(const QWidget &mainWindow);

    // The frame position placeBeside() chooses for a window of frame size `size` beside a
    // main window whose frame is `mainFrame`, on the screen area `available`.
    static QPoint besidePosition(const QRect &mainFrame, const QSize &size,
                                 const QRect &available);

private:
    void refresh();

    const SelectionState &m_state;
    TextListModel *m_titles;
    TypeSelectListBox *m_list;
};

} // namespace varnolt
