#pragma once

#include "core/output/PullListEmail.h"
#include "core/output/PullListPreparation.h"
#include "gui/output/QtPrintDialogs.h"

#include <QObject>
#include <QPointer>

namespace varnolt {

class CommandRegistry;
class MainWindow;
class NoChecksWindow;
class PrintDialogs;
class Session;

// The pull-list commands as the File menu, the Tools menu and the main window's Save and
// Print buttons run them. Each runs the shared preparation (settings -> one builder ->
// PrintWindow.OutputField) and shows the nothing-selected alert, window-modal on the main
// window, when nothing is ticked. Owns that alert: there is at most one, and a command that
// finds nothing while it is open sets its own texts on it and brings it to the front.
class OutputCommands : public QObject
{
    Q_OBJECT

public:
    // session and mainWindow must outlive this object. The window's Save and Print buttons
    // run FileSave_Action() and FilePrint_Action().
    OutputCommands(Session &session, MainWindow &mainWindow, QObject *parent = nullptr);

    // Binds FileSave and FilePrint (Email Selections belongs to the e-mail window's commands,
    // which call email()).
    void registerCommands(CommandRegistry &menu);

    // Save: save dialog, RTF file, the Saved sound; a failed write is reported in a message
    // box.
    void FileSave_Action();
    // Print: page setup, then the print dialog on the same printer, then the pages. Problems
    // are reported in a message box.
    void FilePrint_Action();
    // The print command with the given dialogs (tests answer them at once).
    void print(PrintDialogs &dialogs);
    // The e-mail preparation of Email Selections: when nothingSelected is set the alert is
    // showing and no e-mail window should open.
    PullListEmail email();

    // The nothing-selected alert while it is open, or nullptr.
    NoChecksWindow *noChecksWindow() const;

private:
    void showNothingSelected(PullListCommand command);

    Session &m_session;
    MainWindow &m_mainWindow;
    QtPrintDialogs m_printDialogs;
    QPointer<NoChecksWindow> m_noChecks;
};

} // namespace varnolt
