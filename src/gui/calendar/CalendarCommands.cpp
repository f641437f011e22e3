/*
 * Turns the export menu command into a calendar write, and the write's outcome into a sheet or a
 * message. The action asks Globals::PlanExportToiCal for a plan. A refused plan shows its own
 * message; otherwise the plan's date and entries go to the member exporter. The exporter's
 * finished signal comes back to showOutcome, which shows the success sheet, the unusable-file
 * sheet or a write-failure message, then emits exportFinished. Each sheet is made on first need
 * and kept in a QPointer that its finished handler clears, so the next outcome after a close
 * builds a fresh one.
 */
#include "gui/calendar/CalendarCommands.h"

#include "core/app/CalendarGlobals.h"
#include "core/app/Session.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CalendarTexts.h"
#include "gui/calendar/NoiCalWindow.h"
#include "gui/calendar/iCalExportWindow.h"
#include "gui/platform/CommandRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace varnolt {

CalendarCommands::CalendarCommands(Session &session, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    // Connected once here, so every export the action starts reports back through this single
    // connection; the exporter is a member and ends with this object.
    connect(&m_exporter, &CalendarExporter::finished, this, &CalendarCommands::showOutcome);
}

void CalendarCommands::registerCommands(CommandRegistry &menu)
{
    // The lambda captures this, so the action runs on this object whenever the registry fires the
    // item of this name.
    menu.bind(u"ExportOptionsExportSelectionstoiCal",
              [this] { ExportOptionsExportSelectionstoiCal_Action(); });
}

iCalExportWindow *CalendarCommands::exportWindow() const
{
    return m_exportWindow;
}

NoiCalWindow *CalendarCommands::noiCalWindow() const
{
    return m_noiCalWindow;
}

void CalendarCommands::ExportOptionsExportSelectionstoiCal_Action()
{
    const CalendarPlan plan = Globals::PlanExportToiCal(m_session);
    // A refused plan supplies its own heading and message, which may use the print window's
    // current date; nothing is written and the exporter is not touched.
    if (!plan.ok()) {
        m_session.prompter().showMessage(plan.heading(), plan.message(m_session.printWindow.CurrentDate));
        return;
    }
    // The outcome is not read here; it arrives later through the finished connection made in the
    // constructor.
    m_exporter.replaceEntries(CalendarStore::inDataFolder(m_session.paths), plan.date, plan.entries);
}

void CalendarCommands::showOutcome(const CalendarStoreResult &result)
{
    // Each status maps to one response; Stopped shows nothing, but exportFinished below is still
    // emitted for it.
    switch (result.status) {
    case CalendarStoreResult::Done:
        showExported();
        break;
    case CalendarStoreResult::Unusable:
        showUnusable(result.path, result.detail);
        break;
    case CalendarStoreResult::WriteFailed:
        m_session.prompter().showMessage(CalendarTexts::WriteFailedHeading,
                                         CalendarTexts::writeFailedMessage(result.detail));
        break;
    case CalendarStoreResult::Stopped:
        break; // only a quit stops an export
    }
    // Emitted for every status, only after its response has been shown.
    Q_EMIT exportFinished(result);
}

void CalendarCommands::showExported()
{
    // A sheet is built only when none is open; the QPointer also reads null once Qt has deleted
    // the sheet.
    if (!m_exportWindow) {
        m_exportWindow = new iCalExportWindow(m_session.feedback(), m_mainWindow);
        // Closed, it is gone for the commands at once, even before Qt deletes it.
        connect(m_exportWindow, &QDialog::finished, this, [this] { m_exportWindow = nullptr; });
    }
    // An open sheet is reused: showExported sets its texts again and brings it to the front.
    m_exportWindow->showExported();
}

void CalendarCommands::showUnusable(const QString &path, const QString &reason)
{
    // As for the success sheet: one at a time, cleared on finished, so the next unusable outcome
    // builds a new one.
    if (!m_noiCalWindow) {
        m_noiCalWindow = new NoiCalWindow(m_session.feedback(), m_mainWindow);
        connect(m_noiCalWindow, &QDialog::finished, this, [this] { m_noiCalWindow = nullptr; });
        // Made once with the sheet, so Open Folder reaches openCalendarFolder no matter how many
        // times the sheet is reused.
        connect(m_noiCalWindow, &NoiCalWindow::openFolderRequested, this,
                &CalendarCommands::openCalendarFolder);
    }
    // The path is shown with the platform's separators, e.g. a/b/c appears as a\b\c on Windows.
    m_noiCalWindow->showReason(QDir::toNativeSeparators(path), reason);
}

void CalendarCommands::openCalendarFolder()
{
    // The folder that holds the file, or the nearest one above it that exists.
    QFileInfo folder(CalendarStore::inDataFolder(m_session.paths).folder());
    // Climbs one level per pass while the path is not an existing folder, stopping at the root or
    // an empty path. Example: with /d/cal missing and /d present, the loop moves from /d/cal to /d
    // and stops there.
    while (!folder.isDir() && !folder.isRoot() && !folder.absoluteFilePath().isEmpty())
        folder = QFileInfo(folder.absolutePath());
    // A failed open only beeps; no message is shown.
    if (!m_session.prompter().openUrl(QUrl::fromLocalFile(folder.absoluteFilePath())))
        m_session.beep();
}

} // namespace varnolt
