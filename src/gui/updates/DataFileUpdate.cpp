#include "gui/updates/DataFileUpdate.h"

#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/UpdatesCommands.h"

namespace varnolt {

const QString DataFileUpdate::CurrentHeading =
    QStringLiteral("Your comic release data files are up to date.");
const QString DataFileUpdate::CurrentMessage = QStringLiteral(
    "You're already using the most recent comic release data files, but check again later to "
    "make sure you're using the most recent data.");

DataFileUpdate::DataFileUpdate(UpdatesCommands &owner)
    : DataFileWindow(owner, DataFileJob::Mode::Check, {QStringLiteral("DataFileUpdate"), 438, 322,
                                   QStringLiteral("Checking for updated comic release files."),
                                   QStringLiteral("Please wait while I check for newer data files..."),
                                   QStringLiteral("Connecting..."), 238})
{
    connect(m_job, &DataFileJob::installed, this, &DataFileUpdate::installed);
    connect(m_job, &DataFileJob::current, this, &DataFileUpdate::current);
    connect(m_job, &DataFileJob::downloaded, this, &DataFileUpdate::downloaded);
    connect(m_job, &DataFileJob::failed, this, &DataFileUpdate::failed);
}

void DataFileUpdate::installed()
{
    UpdatesCommands &owner = m_owner;
    close();
    owner.listsInstalled(owner.context().showNewWeek);
}

void DataFileUpdate::current()
{
    UpdatesCommands &owner = m_owner;
    const bool visible = isVisible();
    close();
    if (visible)
        owner.noUpdateWindow().showWording(CurrentHeading, CurrentMessage);
}

void DataFileUpdate::joinAsDownload()
{
    m_job->becomeDownload();
    // It is a download now, and says so.
    setTexts(DataDownloadWindow::Heading, DataDownloadWindow::Explanation);
    showAndRaise(*this);
}

void DataFileUpdate::downloaded()
{
    // As the download ends: this week is loaded.
    UpdatesCommands &owner = m_owner;
    close();
    owner.listsInstalled(owner.context().LoadCurrentData);
}

void DataFileUpdate::failed(const QString &reason)
{
    // A hidden check gives up quietly on the network, but lists that could not be written (a
    // full disk) are the user's to know about. Not over the first start's question, though:
    // its OK fetches the lists again in the download window, which then tells what fails, and
    // its Quit ends the program.
    if (!isVisible() && m_job->installFailed() && !m_owner.isAskingForLists())
        show();
    // After an install was tried the old week may have been archived, and after a failed
    // put-back the lists wait for the next start's repair: the reason says which.
    if (isVisible())
        showFailure(m_job->installFailed() ? QStringLiteral("The check failed.")
                                           : QStringLiteral("The check failed. No file was changed."),
                    reason);
    else
        close();
}

} // namespace varnolt
