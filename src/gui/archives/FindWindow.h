#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;

namespace varnolt {

class FindResultModel;
class MainWindow;
class Session;
class TypeSelectListBox;

// "Find": searches the titles of the eight publisher lists for the text typed and lists each
// row that contains it (ignoring case), in list-box order. Find is the default button (Return);
// an empty query only beeps. Clear empties the field and the results. Tab goes from the field
// through Clear and Find to the results; Space or Return presses the button it reached, which
// shows a focus frame and is drawn as the default while it has the keyboard. Clear, pressed
// in any way, and a click on Find leave the keyboard in the field. Typing
// in the results selects by title as soon as there are rows; a click on the heading sorts
// them, and only then does the heading show the sort arrow. A double-click on a result shows
// that title in the main window: its tab, the row selected and scrolled to the top; the ticks
// and totals stay. A result is checked against the lists before it is used, since they may
// have been reloaded since the search. Ctrl+W closes the window; closed, it is deleted.
class FindWindow : public QDialog
{
    Q_OBJECT

public:
    // session (its lists, beep and dialogs) and mainWindow must outlive the window.
    FindWindow(Session &session, MainWindow &mainWindow, QWidget *parent = nullptr);

    FindResultModel &results() const { return *m_results; }
    TypeSelectListBox *resultList() const { return m_resultList; }

    void FindButton_Action();
    void PushButton1_Action(); // Clear
    // Shows the result of row `row` of the result list in the main window; a row out of
    // range does nothing, a title no longer in its list beeps.
    void ResultList_DoubleClick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sortResults(int column);
    // The results stand in search order (or there are none): no arrow on the heading.
    void showSearchOrder();

    Session &m_session;
    MainWindow &m_mainWindow;
    FindResultModel *m_results;
    QLineEdit *m_query;
    QPushButton *m_find;
    QPushButton *m_clear;
    TypeSelectListBox *m_resultList;
    // How a click on the heading last sorted the results; none while they stand in search order.
    std::optional<Qt::SortOrder> m_sortedOrder;
};

} // namespace varnolt
