/*
 * Builds the job for the given mode from the owner's context, routes its status text to the status
 * line and starts it; abandon() cuts the job off from this window and schedules its deletion.
 */
#include "gui/updates/DataFileWindow.h"

#include "gui/updates/UpdatesCommands.h"

namespace varnolt {

DataFileWindow::DataFileWindow(UpdatesCommands &owner, DataFileJob::Mode mode, const Layout &layout)
    : UpdateProgressDialog(owner, layout)
{
    const UpdatesContext &context = owner.context();
    m_job = new DataFileJob(mode, *context.network, context.paths, context.urls, context.timings, this);
    connect(m_job, &DataFileJob::statusTextChanged, this, &DataFileWindow::setStatus);
    // Timer1 of the window: armed by its creation.
    m_job->start();
}

void DataFileWindow::abandon()
{
    // m_job is a QPointer, so it is null when the job is already gone.
    if (m_job) {
        m_job->disconnect(this);
        m_job->deleteLater();
    }
}

} // namespace varnolt
