#pragma once

#include <QObject>
#include <QPointer>

namespace varnolt {

class ArchiveWindow;
class CommandRegistry;
class FindWindow;
class MainWindow;
class Session;

// The archives and find commands and their windows: "Open Archives" (FileOpen) shows the one
// archive window, "Find Title..." (ToolsFind) the one find window; each brings the open
// window to the front as it stands, or makes a new one after a close.
class ArchiveCommands : public QObject
{
    Q_OBJECT

public:
    // session and mainWindow must outlive this object.
    ArchiveCommands(Session &session, MainWindow &mainWindow, QObject *parent = nullptr);

    // Binds FileOpen and ToolsFind.
    void registerCommands(CommandRegistry &menu);

    void FileOpen_Action();
    void ToolsFind_Action();

    // The open windows, or nullptr.
    ArchiveWindow *archiveWindow() const;
    FindWindow *findWindow() const;

private:
    Session &m_session;
    MainWindow &m_mainWindow;
    QPointer<ArchiveWindow> m_archiveWindow;
    QPointer<FindWindow> m_findWindow;
};

} // namespace varnolt
