#pragma once

#include <QPointer>
#include <QWidget>

namespace varnolt {

class SelectionState;
class TextListModel;
class TypeSelectListBox;

// The "Current Selections" window: a small floating window listing the title of every
// ticked release of the eight publisher lists, sorted, kept current by every recount
// (SelectionState::currentList) whether it is shown or hidden. Created hidden; its list is
// ListBox1, headed "Title". It is placed beside the main window's frame as that window stood
// when this one was made, and moves no more after that.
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

    // Where the window goes beside the main window: its frame's top level with the main
    // window's frame's top, its left 12 pixels right of the main window's frame, for a window
    // of frame size `size` beside a main window whose frame is `mainFrame`, moved back inside
    // the screen area `available` where it would leave it.
    static QPoint besidePosition(const QRect &mainFrame, const QSize &size,
                                 const QRect &available);

    void setVisible(bool visible) override;

private:
    void refresh();
    // Places the window beside the main window as it stood when this window was made.
    void placeBeside();

    const SelectionState &m_state;
    TextListModel *m_titles;
    TypeSelectListBox *m_list;
    QPointer<QWidget> m_mainWindow;
    QRect m_mainAtCreation; // the main window's content area then
    bool m_placedForShow = false;
};

} // namespace varnolt
