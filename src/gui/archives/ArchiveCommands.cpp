/*
 * Opens at most one archive window and one find window at a time, each a child of the main window.
 * A QPointer plus the finished signal forgets a window as soon as it closes, so the next command
 * makes a fresh one; while a window is open, the command only brings it forward.
 */
#include "gui/archives/ArchiveCommands.h"

#include "gui/archives/ArchiveWindow.h"
#include "gui/archives/FindWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/CommandRegistry.h"

namespace varnolt {

namespace {

// Showing comes first so that raising and activating act on a visible window.
void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ArchiveCommands::ArchiveCommands(Session &session, MainWindow &mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
}

void ArchiveCommands::registerCommands(CommandRegistry &menu)
{
    menu.bind(u"FileOpen", [this] { FileOpen_Action(); });
    menu.bind(u"ToolsFind", [this] { ToolsFind_Action(); });
}

ArchiveWindow *ArchiveCommands::archiveWindow() const
{
    return m_archiveWindow;
}

FindWindow *ArchiveCommands::findWindow() const
{
    return m_findWindow;
}

void ArchiveCommands::FileOpen_Action()
{
    if (!m_archiveWindow) {
        m_archiveWindow = new ArchiveWindow(m_session, &m_mainWindow);
        // Closed, it is gone at once for the next command, before Qt deletes it.
        connect(m_archiveWindow, &QDialog::finished, this, [this] { m_archiveWindow = nullptr; });
    }
    bringToFront(m_archiveWindow);
}

void ArchiveCommands::ToolsFind_Action()
{
    if (!m_findWindow) {
        // The main window is given both as the window to work with and as the dialog's parent.
        m_findWindow = new FindWindow(m_session, m_mainWindow, &m_mainWindow);
        connect(m_findWindow, &QDialog::finished, this, [this] { m_findWindow = nullptr; });
    }
    bringToFront(m_findWindow);
}

} // namespace varnolt
