#pragma once

#include "core/app/LaunchChecks.h"
#include "core/platform/AppPaths.h"
#include "core/releases/DataFilesUi.h"
#include "core/updates/ServerUrls.h"
#include "core/updates/UpdateTimings.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace varnolt {

class DataDownloadWindow;
class DataFileUpdate;
class NoDataFilesAlert;
class NoUpdateWindow;
class Prompter;
class SoundPlayer;
class StatusCheck;
class UpdateCheckWindow;
class UpdateNeeded;

// What the update windows need from the rest of the program.
struct UpdatesContext
{
    AppPaths paths;
    ServerUrls urls;
    UpdateTimings timings;
    QString shortVersion;      // the running program's (App.ShortVersion)
    SoundPlayer *sounds;       // the beeps; must outlive the windows
    Prompter *prompter;        // opens the download page in the browser
    QWidget *sheetParent = nullptr; // the main window: the status notes are its sheet
    std::function<void()> LoadCurrentData; // after a download: load this week
    std::function<void()> showNewWeek;     // after a weekly update: load this week and show it
    std::function<void()> quit;            // the alert's Quit: end the program at once
};

// Owns the online-update windows: at most one of each kind, held here and reached through
// the accessors below, which return the open window or create one. A window closes itself
// (and is deleted with its request) when its work ends or the user cancels.
class Updates : public QObject, public DataFilesUi, public LaunchChecks
{
    Q_OBJECT

public:
    explicit Updates(UpdatesContext context, QObject *parent = nullptr);
    ~Updates() override;

    const UpdatesContext &context() const { return m_context; }

    NoDataFilesAlert &noDataFilesAlert();
    DataDownloadWindow &dataDownloadWindow();
    DataFileUpdate &dataFileUpdate();
    UpdateCheckWindow &updateCheckWindow();
    UpdateNeeded &updateNeeded();
    NoUpdateWindow &noUpdateWindow();
    StatusCheck &statusCheck();

    // The open windows, or null (for the windows' own typed calls and for tests).
    DataDownloadWindow *openDataDownloadWindow() const;
    DataFileUpdate *openDataFileUpdate() const;
    UpdateCheckWindow *openUpdateCheckWindow() const;
    UpdateNeeded *openUpdateNeeded() const;
    NoUpdateWindow *openNoUpdateWindow() const;
    NoDataFilesAlert *openNoDataFilesAlert() const;
    StatusCheck *openStatusCheck() const;

    // Closes the version-check window, hidden or shown, abandoning its request.
    void closeUpdateCheckWindow();
    // Fetches both weekly lists anew in the download window; the current files stay until
    // the new ones are in hand. A running download is only brought to the front.
    void ForceUpdateData();

    // DataFilesUi
    void showNoDataFilesAlert() override;
    void showDataDownloadWindow() override;
    // LaunchChecks: each creates its check window hidden and arms its start timer.
    void armVersionCheck() override;
    void armDataFileCheck() override;

    // The menu commands.
    bool _AppleCheckforUpdates_Action();
    bool _AppleCheckforDataFileUpdates_Action();
    bool _AppleCheckDataFileStatus_Action();
    bool _ToolsForceUpdateDataFiles_Action();

private:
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
