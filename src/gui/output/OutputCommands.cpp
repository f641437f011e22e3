/*
 * Runs Save, Print and the e-mail preparation for the main window's buttons and the menus. Each
 * starts from the session's pull-list source, and when nothing is ticked each calls
 * showNothingSelected(). That method creates the alert on first need and reuses it while it is
 * open. m_noChecks is a QPointer, so it also becomes null if the alert is destroyed.
 */
#include "gui/output/OutputCommands.h"

#include "core/app/Session.h"
#include "core/output/SavePullList.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/output/PullListPrinter.h"
#include "gui/platform/CommandRegistry.h"

#include <QPrinter>

namespace varnolt {

OutputCommands::OutputCommands(Session &session, MainWindow &mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    connect(&mainWindow, &MainWindow::saveRequested, this, &OutputCommands::FileSave_Action);
    connect(&mainWindow, &MainWindow::printRequested, this, &OutputCommands::FilePrint_Action);
}

NoChecksWindow *OutputCommands::noChecksWindow() const
{
    return m_noChecks;
}

void OutputCommands::registerCommands(CommandRegistry &menu)
{
    menu.bind(u"FileSave", [this] { FileSave_Action(); });
    menu.bind(u"FilePrint", [this] { FilePrint_Action(); });
}

void OutputCommands::showNothingSelected(PullListCommand command)
{
    if (!m_noChecks) {
        // Parented to the main window, which makes the alert window-modal on it and lets Qt own
        // and delete it.
        m_noChecks = new NoChecksWindow(m_session.feedback(), &m_mainWindow);
        // Closed, it is gone for the commands at once, even before Qt deletes it.
        connect(m_noChecks, &QDialog::finished, this, [this] { m_noChecks = nullptr; });
    }
    m_noChecks->showCommand(command);
}

void OutputCommands::FileSave_Action()
{
    // savePullList handles its own dialog, file and sound; only the empty case needs this object.
    const SaveOutcome outcome =
        savePullList(m_session.pullListSource(), m_session.prompter(), m_session.feedback());
    if (outcome == SaveOutcome::NothingSelected)
        showNothingSelected(PullListCommand::Save);
}

void OutputCommands::FilePrint_Action()
{
    print(m_printDialogs);
}

void OutputCommands::print(PrintDialogs &dialogs)
{
    const PullListPreparation prep =
        preparePullList(m_session.pullListSource(), PullListCommand::Print);
    // Nothing is ticked: the alert is shown and no printer or dialog is opened.
    if (prep.nothingSelected) {
        showNothingSelected(PullListCommand::Print);
        return;
    }
    // A new printer for every print: nothing of an earlier page setup carries over.
    QPrinter printer(QPrinter::HighResolution);
    // Cancelling either dialog ends the command silently, with no message.
    if (!dialogs.pageSetup(printer, &m_mainWindow))
        return;
    if (!dialogs.print(printer, &m_mainWindow))
        return;
    QString error;
    // A return of 0 means failure; error then holds the sentence for the user.
    if (PullListPrinter::print(m_session.printWindow.OutputField, printer, &error) == 0)
        m_session.prompter().showMessage(QStringLiteral("Your pull list could not be printed."), error);
}

PullListEmail OutputCommands::email()
{
    // The preparation is returned even when empty, so the caller can check nothingSelected and
    // open no e-mail window.
    PullListEmail email = prepareEmail(m_session.pullListSource());
    if (email.nothingSelected)
        showNothingSelected(PullListCommand::Email);
    return email;
}

} // namespace varnolt
