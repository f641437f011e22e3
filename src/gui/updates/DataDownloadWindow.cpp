/*
 * Runs a data-file job in download mode inside the shared progress window, with its heading and
 * explanation kept as statics so a check that joins as a download can show the same wording. When
 * the job reports the lists downloaded, the window closes and has the owner load this week's data.
 * A failure is shown in the window, worded by whether an install was tried.
 */
#include "gui/updates/DataDownloadWindow.h"

#include "gui/updates/UpdatesCommands.h"

#include <QKeyEvent>

namespace varnolt {

const QString DataDownloadWindow::Heading = QStringLiteral("Downloading comic release data files.");
const QString DataDownloadWindow::Explanation =
    QStringLiteral("Please wait while I download and install the data files.");

DataDownloadWindow::DataDownloadWindow(UpdatesCommands &owner)
    : DataFileWindow(owner, DataFileJob::Mode::Download, {QStringLiteral("DataDownloadWindow"), 438, 320, Heading, Explanation,
                                   QStringLiteral("Connecting..."), 238})
{
    connect(m_job, &DataFileJob::downloaded, this, &DataDownloadWindow::Timer3_Action);
    connect(m_job, &DataFileJob::failed, this, [this](const QString &reason) {
        // A failed install's reason says what became of the lists.
        showFailure(m_job->installFailed() ? QStringLiteral("The download failed.")
                                           : QStringLiteral("The download failed. No file was changed."),
                    reason);
    });
}

void DataDownloadWindow::Timer3_Action()
{
    // Taken into a local before close(), since the window may be gone once it has closed.
    UpdatesCommands &owner = m_owner;
    close();
    owner.listsInstalled(owner.context().LoadCurrentData);
}

void DataDownloadWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W is stopped here with a beep, so it cannot close the running download.
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_owner.context().beep();
        return;
    }
    UpdateProgressDialog::keyPressEvent(event);
}

} // namespace varnolt
