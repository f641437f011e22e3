#pragma once

#include "core/mainwindow/WeekSwitch.h"
#include "core/releases/ReleaseRow.h"

#include <QMainWindow>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace varnolt {

class Session;
class ReleaseSortModel;
class TypeSelectListBox;

// The main window "Varnolt": the week caption, the eight publisher tabs with their release
// lists and count lines, the week buttons, the totals and the Save and Print buttons, laid
// out by fixed rules from the content area's width W and height H (never below 688 x 385).
// Its lists, caption and week flags are the session's MainWindowState, its count lines and
// totals the selection engine's (SelectionState). Other windows reach it through its typed
// calls (selectedRelease(), setTab(), ...), never through its controls' names.
//
// Controls carry their names (TabPanel1, ListBox1..ListBox8, WeekText, DHtext..RelatedText,
// TotalSelected, DetailText, SaveButton, PrintButton, ThisWeekButton, NextWeek). Closing the
// window runs the quit sequence.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 688;
    static constexpr int MinimumHeight = 385;
    static constexpr int MaximumSize = 32000;

    MainWindow(Session &session, WeekOperations &weekOperations, QWidget *parent = nullptr);
    ~MainWindow() override;

    Session &session() const { return m_session; }
    WeekSwitch &weekSwitch() { return m_weekSwitch; }

    // The content area below the menu bar: its top-left on the screen and its size. The
    // settings store and restore these four values.
    QRect contentGeometry() const;
    void setContentGeometry(const QRect &rect);
    QSize contentSize() const;

    // ListBox1..ListBox8 by list-box number.
    TypeSelectListBox *listBox(int number) const { return m_lists.at(number - 1); }
    // The list-box number of the shown tab's list (tab 4 shows ListBox6, tab 5 ListBox5).
    int shownListBox() const;
    // The selected row of list-box `number` as a row of session().main.listBox(number)
    // (file order, not the sorted order on screen), or -1 when no row is selected.
    int selectedRow(int number) const;
    // Selects row `row` of list-box `number` (a row of session().main.listBox(number)) and
    // scrolls the list so that the row is the first one shown. Its tick, the totals and the
    // stored ticks stay as they are. A list or row out of range changes nothing (false).
    bool selectRow(int number, int row);
    // The release selected in the shown tab's list, or nothing when it has no selected row.
    std::optional<ReleaseRow> selectedRelease() const;
    QTabWidget *tabPanel() const { return m_tabs; }

    // The shown publisher tab (0..7); a value outside that range changes nothing. Setting it
    // gives the keyboard focus to that tab's list, as a click on the tab does.
    int tab() const;
    void setTab(int index);

    // Makes bar the window's menu bar, keeping the content area's size. The window takes
    // ownership.
    void installMenuBar(QMenuBar *bar);

    // The quick favorites pop-up (ContextualMenu1), shown at the pointer when a right click
    // selects a row of a publisher list. It starts without items; while it has none, only
    // contextualMenuRequested() is emitted.
    QMenu *contextualMenu() const { return m_contextualMenu; }

public Q_SLOTS:
    // The week buttons and View menu items: beep when the week is on screen already.
    void ThisWeekButton_Action();
    void NextWeek_Action();
    void ViewThisWeek_Action();
    void ViewNextWeek_Action();
    // The View menu's publisher items (ViewDarkHorse ... ViewRelated): show that tab.
    void showPublisherTab(QStringView viewItem);
    // The Save and Print buttons (Return presses Save): emit saveRequested()/printRequested().
    void SaveButton_Action();
    void PrintButton_Action();

Q_SIGNALS:
    void saveRequested();
    void printRequested();
    // A right click selected a release of list-box `listBox`; row as for selectedRow().
    void contextualMenuRequested(int listBox, int row, const QPoint &globalPos);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void setUpList(int number);
    void layoutControls();
    void showTabPage(int index);
    void showTotals();
    void switchWeek(Week week, WeekSwitch::Path path);
    int menuBarHeight() const;
    void keepGeometry();

    Session &m_session;
    WeekSwitch m_weekSwitch;

    QWidget *m_content = nullptr;
    QLabel *m_weekText = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::array<TypeSelectListBox *, 8> m_lists{};
    std::array<ReleaseSortModel *, 8> m_sorted{};
    std::array<QLabel *, 8> m_countTexts{}; // by list-box number - 1
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QFrame *m_separator = nullptr;
    QLabel *m_totalSelected = nullptr;
    QLabel *m_detailText = nullptr;
    QPushButton *m_thisWeekButton = nullptr;
    QPushButton *m_nextWeekButton = nullptr;
    QMenu *m_contextualMenu = nullptr;
};

} // namespace varnolt
