#include "gui/updates/DataDownloadWindow.h"

#include "core/platform/SoundPlayer.h"
#include "core/updates/DataFileJob.h"
#include "gui/updates/Updates.h"

#include <QKeyEvent>

namespace varnolt {

const QString DataDownloadWindow::Heading = QStringLiteral("Downloading comic release data files.");

DataDownloadWindow::DataDownloadWindow(Updates &owner)
    : UpdateProgressDialog(owner, {QStringLiteral("DataDownloadWindow"), 438, 320, Heading,
                                   QStringLiteral("Please wait while I download and install the data files."),
                                   QStringLiteral("Connecting..."), 238})
{
    const UpdatesContext &context = owner.context();
    m_job = new DataFileJob(DataFileJob::Mode::Download, context.paths, context.urls, context.timings, this);
    connect(m_job, &DataFileJob::statusTextChanged, this, &DataDownloadWindow::setStatus);
    connect(m_job, &DataFileJob::installed, this, &DataDownloadWindow::Timer3_Action);
    connect(m_job, &DataFileJob::failed, this, [this](const QString &reason) {
        showFailure(QStringLiteral("The download failed. No file was changed."), reason);
    });
    m_job->start();
}

void DataDownloadWindow::Timer3_Action()
{
    Updates &owner = m_owner;
    close();
    if (owner.context().LoadCurrentData)
        owner.context().LoadCurrentData();
}

void DataDownloadWindow::abandon()
{
    if (m_job) {
        m_job->disconnect(this);
        m_job->deleteLater();
    }
}

void DataDownloadWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_owner.context().sounds->beep();
        return;
    }
    UpdateProgressDialog::keyPressEvent(event);
}

} // namespace varnolt
