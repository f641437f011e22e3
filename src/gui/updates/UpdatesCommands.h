#pragma once

#include "core/platform/AppPaths.h"
#include "core/releases/DataFilesUi.h"
#include "core/updates/LaunchChecks.h"
#include "core/updates/ServerUrls.h"
#include "core/updates/UpdateTimings.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class QUrl;
class QWidget;

namespace varnolt {

class DataDownloadWindow;
class DataFileUpdate;
class NoDataFilesAlert;
class CommandRegistry;
class NoUpdateWindow;
class Session;
class StatusCheck;
class UpdateCheckWindow;
class UpdateNeeded;

// What the update windows need from the rest of the program.
struct UpdatesContext
{
    AppPaths paths;
    ServerUrls urls;
    QNetworkAccessManager *network = nullptr; // the program's one HTTP client; every fetch shares it
    UpdateTimings timings;
    QString shortVersion;      // the running program's (App.ShortVersion)
    std::function<void()> beep;                   // the system beep
    std::function<bool(const QUrl &)> openUrl;    // in the desktop's browser
    QWidget *sheetParent = nullptr; // the main window: the status notes are its sheet
    // After a download: load this week. After a weekly update: load this week and show it.
    // Each returns false, with *error set, when the new list could not be shown.
    std::function<bool(QString *error)> LoadCurrentData;
    std::function<bool(QString *error)> showNewWeek;
    std::function<void()> quit;                      // the alert's Quit: the quit sequence
    // A message: heading, then message (the session's prompter).
    std::function<void(const QString &, const QString &)> showMessage;
};

// The online-update commands and windows. It owns the windows: at most one of each kind, held here and reached through
// the accessors below, which return the open window or create one. A window closes itself
// (and is deleted with its request) when its work ends or the user cancels.
class UpdatesCommands : public QObject, public DataFilesUi, public LaunchChecks
{
    Q_OBJECT

public:
    explicit UpdatesCommands(UpdatesContext context, QObject *parent = nullptr);
    ~UpdatesCommands() override;

    // The program's context: the session's files, beep, URL opener and week loader, the
    // servers of the build settings, the program's network manager, the main window as the
    // sheet's parent. session, network and mainWindow must outlive the commands.
    static UpdatesContext contextFor(Session &session, QNetworkAccessManager &network,
                                     QWidget *mainWindow);

    // Binds the three Check items of the Help menu.
    void registerCommands(CommandRegistry &menu);

    const UpdatesContext &context() const { return m_context; }
    // For tests: other servers, shorter waits, a quit of their own.
    UpdatesContext &context() { return m_context; }

    NoDataFilesAlert &noDataFilesAlert();
    // Whether the no-data-files alert is open, asking whether to fetch the lists.
    bool isAskingForLists() const;
    DataDownloadWindow &dataDownloadWindow();
    DataFileUpdate &dataFileUpdate();
    UpdateCheckWindow &updateCheckWindow();
    UpdateNeeded &updateNeeded();
    NoUpdateWindow &noUpdateWindow();
    StatusCheck &statusCheck();

    // Closes the version-check window, hidden or shown, abandoning its request.
    void closeUpdateCheckWindow();
    // Fetches both weekly lists anew in the download window; the current files stay until
    // the new ones are in hand. A running download is only brought to the front; a running
    // check becomes the download (showDataDownloadWindow()).
    void ForceUpdateData();

    // Both lists were installed (by the download or the weekly check): an open no-data-files
    // alert has nothing left to ask and closes, then load (one of the context's loaders) runs;
    // when it cannot show the new week, the user is told why.
    void listsInstalled(const std::function<bool(QString *error)> &load);

    // DataFilesUi
    void showNoDataFilesAlert(const QString &problem) override;
    // One data-file job at a time: an open download window is brought to the front; a check
    // that still runs becomes the download and is shown; else a new download starts.
    void showDataDownloadWindow() override;
    // LaunchChecks: each creates its check window hidden and arms its start timer.
    void armVersionCheck() override;
    void armDataFileCheck() override;

    // The menu commands (ToolsForceUpdateDataFiles is the application's: Globals::ForceUpdateData).
    void AppleCheckforUpdates_Action();
    void AppleCheckforDataFileUpdates_Action();
    void AppleCheckDataFileStatus_Action();

private:
    // The open data-file windows, or null; one closing counts as gone.
    DataDownloadWindow *openDataDownloadWindow() const;
    DataFileUpdate *openDataFileUpdate() const;

    UpdatesContext m_context;
    QPointer<NoDataFilesAlert> m_noDataFilesAlert;
    QPointer<DataDownloadWindow> m_dataDownloadWindow;
    QPointer<DataFileUpdate> m_dataFileUpdate;
    QPointer<UpdateCheckWindow> m_updateCheckWindow;
    QPointer<UpdateNeeded> m_updateNeeded;
    QPointer<NoUpdateWindow> m_noUpdateWindow;
    QPointer<StatusCheck> m_statusCheck;
};

// Brings a window to the front, showing it when it was hidden.
void showAndRaise(QWidget &window);

} // namespace varnolt
