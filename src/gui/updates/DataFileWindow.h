#pragma once

#include "core/updates/DataFileJob.h"
#include "gui/updates/UpdateProgressDialog.h"

#include <QPointer>

namespace varnolt {

// A progress window that runs a data-file job (the weekly check or the download): the job
// starts with the window, its status shows in the status line, and closing the window drops
// it, so none of its endings reaches a closed window.
class DataFileWindow : public UpdateProgressDialog
{
    Q_OBJECT

public:
    DataFileWindow(UpdatesCommands &owner, DataFileJob::Mode mode, const Layout &layout);

    // Whether its job still runs (it has neither ended nor failed).
    bool isRunning() const { return m_job && !hasFailed() && !isClosing(); }

protected:
    void abandon() override;

    QPointer<DataFileJob> m_job;
};

} // namespace varnolt
