#pragma once

#include "core/calendar/CalendarExporter.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace varnolt {

class CommandRegistry;
class NoiCalWindow;
class Session;
class iCalExportWindow;

// "Export Selections to iCal...": the ticked titles of the week on display become all-day
// entries on its release date in the program's calendar file, replacing that date's earlier
// entries. The file work runs off the window's thread, and the end of this object (a quit)
// stops it; its outcome shows the success sheet, the sheet for a file that cannot be used, or
// a message box for a failed write. An archived week (or none) and a date line without a date
// are refused at once with a message box.
// Owns the two sheets (at most one of each, window-modal on the main window).
class CalendarCommands : public QObject
{
    Q_OBJECT

public:
    // session must outlive this object; the sheets are made children of mainWindow.
    CalendarCommands(Session &session, QWidget *mainWindow, QObject *parent = nullptr);

    // Binds ExportOptionsExportSelectionstoiCal.
    void registerCommands(CommandRegistry &menu);

    void ExportOptionsExportSelectionstoiCal_Action();

    // The sheets while they are open, or nullptr.
    iCalExportWindow *exportWindow() const;
    NoiCalWindow *noiCalWindow() const;
    // True while an export is writing the file.
    bool isExporting() const { return m_exporter.isBusy(); }

Q_SIGNALS:
    // After each export's outcome has been shown.
    void exportFinished(const varnolt::CalendarStoreResult &result);

private:
    void showOutcome(const CalendarStoreResult &result);
    void showExported();
    void showUnusable(const QString &path, const QString &reason);
    void openCalendarFolder();

    Session &m_session;
    QPointer<QWidget> m_mainWindow;
    CalendarExporter m_exporter;
    QPointer<iCalExportWindow> m_exportWindow;
    QPointer<NoiCalWindow> m_noiCalWindow;
};

} // namespace varnolt
