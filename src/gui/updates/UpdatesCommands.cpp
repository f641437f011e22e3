/*
 * Keeps at most one update window of each kind in QPointer fields, handing out the open one or a
 * new one through accessors, and routes the menu commands, the DataFilesUi requests and the launch
 * checks through them. The data-file jobs are kept apart: a running check joins the download
 * instead of a second fetch starting, and a running download is shown in place of a new check.
 * After the lists are installed, listsInstalled closes the no-data-files alert, runs a loader and
 * reports a failure through the context. contextFor binds the context's callbacks to one Session
 * by reference.
 */
#include "gui/updates/UpdatesCommands.h"

#include "core/BuildConfig.h"
#include "core/app/QuitSequence.h"
#include "core/app/Session.h"
#include "core/app/WeekLoaders.h"
#include "gui/platform/CommandRegistry.h"

#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/StatusCheck.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdateNeeded.h"

namespace varnolt {

namespace {

// The open window held by pointer, or a new one made by create.
template <typename Window, typename Create>
Window &openOrCreate(QPointer<Window> &pointer, Create create)
{
    // A closing window is replaced, not reused, so new work never goes to a window on its way out.
    if (!pointer || pointer->isClosing())
        pointer = create();
    return *pointer;
}

} // namespace

// Showing comes before raising, because a hidden window cannot be raised or activated.
void showAndRaise(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

UpdatesCommands::UpdatesCommands(UpdatesContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

// Deleting a null QPointer does nothing, so windows already gone are skipped.
UpdatesCommands::~UpdatesCommands()
{
    // The windows need this object; they go first.
    for (QWidget *window : std::initializer_list<QWidget *>{
             m_noDataFilesAlert, m_dataDownloadWindow, m_dataFileUpdate, m_updateCheckWindow,
             m_updateNeeded, m_noUpdateWindow, m_statusCheck})
        delete window;
}

NoDataFilesAlert &UpdatesCommands::noDataFilesAlert()
{
    return openOrCreate(m_noDataFilesAlert, [this] { return new NoDataFilesAlert(*this); });
}

bool UpdatesCommands::isAskingForLists() const
{
    // All three conditions are needed: an alert that exists but is closing, or was created and
    // never shown, is not asking.
    return m_noDataFilesAlert && !m_noDataFilesAlert->isClosing() && m_noDataFilesAlert->isVisible();
}

DataDownloadWindow &UpdatesCommands::dataDownloadWindow()
{
    return openOrCreate(m_dataDownloadWindow, [this] { return new DataDownloadWindow(*this); });
}

DataFileUpdate &UpdatesCommands::dataFileUpdate()
{
    return openOrCreate(m_dataFileUpdate, [this] { return new DataFileUpdate(*this); });
}

UpdateCheckWindow &UpdatesCommands::updateCheckWindow()
{
    return openOrCreate(m_updateCheckWindow, [this] { return new UpdateCheckWindow(*this); });
}

UpdateNeeded &UpdatesCommands::updateNeeded()
{
    return openOrCreate(m_updateNeeded, [this] { return new UpdateNeeded(*this); });
}

NoUpdateWindow &UpdatesCommands::noUpdateWindow()
{
    return openOrCreate(m_noUpdateWindow, [this] { return new NoUpdateWindow(*this); });
}

StatusCheck &UpdatesCommands::statusCheck()
{
    return openOrCreate(m_statusCheck, [this] { return new StatusCheck(*this); });
}

DataDownloadWindow *UpdatesCommands::openDataDownloadWindow() const
{
    // A closing window counts as gone, as in openOrCreate, but nothing is created here.
    return m_dataDownloadWindow.isNull() || m_dataDownloadWindow->isClosing() ? nullptr : m_dataDownloadWindow.data();
}

DataFileUpdate *UpdatesCommands::openDataFileUpdate() const
{
    return m_dataFileUpdate.isNull() || m_dataFileUpdate->isClosing() ? nullptr : m_dataFileUpdate.data();
}

void UpdatesCommands::closeUpdateCheckWindow()
{
    // A hidden window is closed too, since armVersionCheck creates it without showing it.
    if (m_updateCheckWindow)
        m_updateCheckWindow->close();
}

void UpdatesCommands::ForceUpdateData()
{
    showDataDownloadWindow();
}

void UpdatesCommands::showNoDataFilesAlert(const QString &problem)
{
    // An open alert is reused, so an empty problem leaves any problem set by an earlier call in
    // place.
    NoDataFilesAlert &alert = noDataFilesAlert();
    if (!problem.isEmpty())
        alert.setProblem(problem);
    showAndRaise(alert);
}

void UpdatesCommands::listsInstalled(const std::function<bool(QString *error)> &load)
{
    // The alert closes before loading, whether or not the load then succeeds.
    if (m_noDataFilesAlert)
        m_noDataFilesAlert->close();
    QString error;
    // A missing loader or a successful one ends here; only a failed load goes on, with error
    // filled in by the loader.
    if (!load || load(&error))
        return;
    // The files are in place but the week on screen is still the old one (or none).
    if (m_context.showMessage)
        m_context.showMessage(QStringLiteral("This week's list could not be shown."),
                              QStringLiteral("The new comic release data files were installed. %1")
                                  .arg(error));
}

void UpdatesCommands::showDataDownloadWindow()
{
    // One data-file job at a time: a check that is still fetching becomes the download, so
    // nothing is fetched or installed twice.
    if (DataFileUpdate *check = openDataFileUpdate(); check && check->isRunning() && !openDataDownloadWindow()) {
        check->joinAsDownload();
        return;
    }
    showAndRaise(dataDownloadWindow());
}

// Creating a check window arms its start timer; a window that exists keeps its job.
void UpdatesCommands::armVersionCheck()
{
    updateCheckWindow();
}

void UpdatesCommands::armDataFileCheck()
{
    dataFileUpdate();
}

void UpdatesCommands::AppleCheckforUpdates_Action()
{
    showAndRaise(updateCheckWindow());
}

void UpdatesCommands::AppleCheckforDataFileUpdates_Action()
{
    // A running download fetches what the check would: it is shown instead.
    if (DataDownloadWindow *download = openDataDownloadWindow(); download && download->isRunning()) {
        showAndRaise(*download);
        return;
    }
    showAndRaise(dataFileUpdate());
}

void UpdatesCommands::AppleCheckDataFileStatus_Action()
{
    showAndRaise(statusCheck());
}

UpdatesContext UpdatesCommands::contextFor(Session &session, QNetworkAccessManager &network,
                                           QWidget *mainWindow)
{
    // Aggregate initialisation: the values must follow the field order of UpdatesContext, from
    // paths through urls, network, timings, shortVersion, beep, openUrl, sheetParent,
    // LoadCurrentData, showNewWeek and quit to showMessage.
    return UpdatesContext{
        session.paths,
        ServerUrls::standard(),
        &network,
        UpdateTimings{},
        QString::fromUtf8(BuildConfig::ShortVersion),
        [&session] { session.beep(); },
        [&session](const QUrl &url) { return session.prompter().openUrl(url); },
        mainWindow,
        [&session](QString *error) { return Globals::LoadNewLists(session, error); },
        [&session](QString *error) {
            // The same load as LoadCurrentData. On failure it returns false with error set and
            // leaves nwPressed as it was; only a successful load clears it.
            if (!Globals::LoadNewLists(session, error))
                return false;
            session.main.nwPressed = false;
            return true;
        },
        // The alert's Quit is a way out like any other: the settings and the remembered
        // selections are kept as the Quit item keeps them.
        [&session] { Globals::DoQuit(session); },
        [&session](const QString &heading, const QString &message) {
            session.prompter().showMessage(heading, message);
        },
    };
}

void UpdatesCommands::registerCommands(CommandRegistry &menu)
{
    // Each binding captures this, so the registry must not run them once these commands are
    // destroyed. ToolsForceUpdateDataFiles is not bound here.
    menu.bind(u"AppleCheckforUpdates", [this] { AppleCheckforUpdates_Action(); });
    menu.bind(u"AppleCheckforDataFileUpdates", [this] { AppleCheckforDataFileUpdates_Action(); });
    menu.bind(u"AppleCheckDataFileStatus", [this] { AppleCheckDataFileStatus_Action(); });
}

} // namespace varnolt
