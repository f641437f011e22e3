#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMenuBar;

namespace varnolt {

class CurrentList;
class LaunchChecks;
class MainWindow;
class Session;
class WeekOperations;

// The application object: owns the main window of a session, runs start-up (Open) and is
// where the menu bar and its handlers plug in. One exists per run (instance()).
//
// Menu bar: build a QMenuBar whose QActions carry the item names as objectName ("FileSave",
// "ViewThisWeek", ...), give it to setMenuBar() (the main window binds its two week items
// itself), then connect the other actions to their handlers (menuItem(name) finds one).
class App : public QObject
{
    Q_OBJECT

public:
    // The program's App: week switches run the Globals loaders. The session must outlive it.
    explicit App(Session &session, QObject *parent = nullptr);
    // Week switches run weekOperations instead (tests); it must outlive the App.
    App(Session &session, WeekOperations &weekOperations, QObject *parent = nullptr);
    ~App() override;

    // The one application object, or null.
    static App *instance();

    Session &session() const { return m_session; }
    MainWindow &mainWindow() const { return *m_mainWindow; }

    // The "Current Selections" window: created hidden (placed beside the main window) on
    // first use and again after it was closed. The first recount creates it too.
    CurrentList &currentList();
    bool hasCurrentList() const { return !m_currentList.isNull(); }

    // The launch-time update checks that Open() arms; not owned. None: nothing is armed.
    void setLaunchChecks(LaunchChecks *checks);

    // Makes bar the main window's menu bar (the window takes it) and binds "FileQuit" to
    // the quit sequence when the bar has that item.
    void setMenuBar(QMenuBar *bar);
    // The menu item (action) of that objectName in the menu bar, or null.
    QAction *menuItem(const QString &name) const;

public Q_SLOTS:
    // Start-up, once, from the event loop's first turn: folders, settings, start-up tab,
    // launch checks, window size and place, keyword lists and remembered titles, tax and
    // discount factors, then this week's list (or the no-data-files alert).
    void Open();
    // The Quit command: the quit sequence.
    bool _FileQuit_Action();

private:
    // weekOperations null: the App's own (own) are used.
    App(Session &session, std::unique_ptr<WeekOperations> own, WeekOperations *weekOperations,
        QObject *parent);
    void placeMainWindow();

    Session &m_session;
    std::unique_ptr<WeekOperations> m_ownWeekOperations;
    std::unique_ptr<MainWindow> m_mainWindow;
    QPointer<CurrentList> m_currentList;
    LaunchChecks *m_launchChecks = nullptr;
};

} // namespace varnolt
