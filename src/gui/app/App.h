#pragma once

#include <QObject>

#include <memory>

class QNetworkAccessManager;

namespace varnolt {

class LaunchChecks;
class MainWindow;
class Session;
class WeekOperations;

// The application object: owns the main window of a session and runs start-up's Open
// handler once the event loop turns. Program makes it and plugs the menu bar and the
// subsystems' commands in around it.
class App : public QObject
{
    Q_OBJECT

public:
    // The program's App: week switches run the Globals loaders. The session must outlive it.
    explicit App(Session &session, QObject *parent = nullptr);
    // Week switches run weekOperations instead (tests); it must outlive the App.
    App(Session &session, WeekOperations &weekOperations, QObject *parent = nullptr);
    ~App() override;

    Session &session() const { return m_session; }
    MainWindow &mainWindow() const { return *m_mainWindow; }
    // The program's one HTTP client, a child of the App on the window's thread; every
    // download and check goes through it.
    QNetworkAccessManager &network() const { return *m_network; }

    // The launch-time update checks that Open() arms; not owned. None: nothing is armed.
    void setLaunchChecks(LaunchChecks *checks) { m_launchChecks = checks; }

public Q_SLOTS:
    // Start-up, once, from the event loop's first turn: folders, settings, start-up tab,
    // launch checks, window size and place, keyword lists and remembered titles, tax and
    // discount factors, then this week's list (or the no-data-files alert).
    void Open();
    // The Quit command: the quit sequence.
    void FileQuit_Action();

Q_SIGNALS:
    // Open() has ended: the settings are read, so a quit from outside may now run.
    void opened();

private:
    // weekOperations null: the App's own (own) are used.
    App(Session &session, std::unique_ptr<WeekOperations> own, WeekOperations *weekOperations,
        QObject *parent);
    void placeMainWindow();

    Session &m_session;
    QNetworkAccessManager *m_network;
    std::unique_ptr<WeekOperations> m_ownWeekOperations;
    std::unique_ptr<MainWindow> m_mainWindow;
    LaunchChecks *m_launchChecks = nullptr;
};

} // namespace varnolt
