/*
 * Keeps at most one update window of each kind in QPointer fields and hands them out through
 * accessors that reuse an open window or create a new one. The show calls and menu actions go
 * through those accessors and then showAndRaise. The arm calls only create a window and leave it
 * hidden. A deleted window leaves its QPointer null, so the next accessor call creates it anew.
 * The destructor deletes any windows still alive while this object, which they reference, still
 * exists.
 */
#include "gui/updates/Updates.h"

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
    // A window that is closing counts as gone. It is replaced rather than reused, and the pointer
    // stops holding it, so new work never goes to it.
    if (!pointer || pointer->isClosing())
        pointer = create();
    // Never null here: either the window was open or create() has just set the pointer.
    return *pointer;
}

} // namespace

// Showing comes first, because a hidden window cannot be raised or activated.
void showAndRaise(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

Updates::Updates(UpdatesContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

// A window already deleted gives a null QPointer, and deleting null does nothing, so only the
// windows still alive are destroyed.
Updates::~Updates()
{
    // The windows need this object; they go first.
    for (QWidget *window : std::initializer_list<QWidget *>{
             m_noDataFilesAlert, m_dataDownloadWindow, m_dataFileUpdate, m_updateCheckWindow,
             m_updateNeeded, m_noUpdateWindow, m_statusCheck})
        delete window;
}

NoDataFilesAlert &Updates::noDataFilesAlert()
{
    return openOrCreate(m_noDataFilesAlert, [this] { return new NoDataFilesAlert(*this); });
}

DataDownloadWindow &Updates::dataDownloadWindow()
{
    return openOrCreate(m_dataDownloadWindow, [this] { return new DataDownloadWindow(*this); });
}

DataFileUpdate &Updates::dataFileUpdate()
{
    return openOrCreate(m_dataFileUpdate, [this] { return new DataFileUpdate(*this); });
}

UpdateCheckWindow &Updates::updateCheckWindow()
{
    return openOrCreate(m_updateCheckWindow, [this] { return new UpdateCheckWindow(*this); });
}

UpdateNeeded &Updates::updateNeeded()
{
    return openOrCreate(m_updateNeeded, [this] { return new UpdateNeeded(*this); });
}

NoUpdateWindow &Updates::noUpdateWindow()
{
    return openOrCreate(m_noUpdateWindow, [this] { return new NoUpdateWindow(*this); });
}

StatusCheck &Updates::statusCheck()
{
    return openOrCreate(m_statusCheck, [this] { return new StatusCheck(*this); });
}

DataDownloadWindow *Updates::openDataDownloadWindow() const
{
    // The same rule as openOrCreate: a closing window is reported as null, and nothing is created.
    return m_dataDownloadWindow.isNull() || m_dataDownloadWindow->isClosing() ? nullptr : m_dataDownloadWindow.data();
}

DataFileUpdate *Updates::openDataFileUpdate() const
{
    return m_dataFileUpdate.isNull() || m_dataFileUpdate->isClosing() ? nullptr : m_dataFileUpdate.data();
}

UpdateCheckWindow *Updates::openUpdateCheckWindow() const
{
    return m_updateCheckWindow.isNull() || m_updateCheckWindow->isClosing() ? nullptr : m_updateCheckWindow.data();
}

UpdateNeeded *Updates::openUpdateNeeded() const
{
    return m_updateNeeded.isNull() || m_updateNeeded->isClosing() ? nullptr : m_updateNeeded.data();
}

NoUpdateWindow *Updates::openNoUpdateWindow() const
{
    return m_noUpdateWindow.isNull() || m_noUpdateWindow->isClosing() ? nullptr : m_noUpdateWindow.data();
}

NoDataFilesAlert *Updates::openNoDataFilesAlert() const
{
    return m_noDataFilesAlert.isNull() || m_noDataFilesAlert->isClosing() ? nullptr : m_noDataFilesAlert.data();
}

StatusCheck *Updates::openStatusCheck() const
{
    return m_statusCheck.isNull() || m_statusCheck->isClosing() ? nullptr : m_statusCheck.data();
}

void Updates::closeUpdateCheckWindow()
{
    // A hidden window is closed as well, since armVersionCheck creates the check window without
    // showing it.
    if (m_updateCheckWindow)
        m_updateCheckWindow->close();
}

void Updates::ForceUpdateData()
{
    // Goes through showDataDownloadWindow, so an open download window is raised rather than a
    // second one made.
    showDataDownloadWindow();
}

void Updates::showNoDataFilesAlert()
{
    showAndRaise(noDataFilesAlert());
}

void Updates::showDataDownloadWindow()
{
    showAndRaise(dataDownloadWindow());
}

// Creating a check window arms its start timer; a window that exists keeps its job.
void Updates::armVersionCheck()
{
    // The returned window is not needed; the call is made only so that the window gets created.
    updateCheckWindow();
}

void Updates::armDataFileCheck()
{
    dataFileUpdate();
}

bool Updates::_AppleCheckforUpdates_Action()
{
    showAndRaise(updateCheckWindow());
    // Each menu action returns false in every case.
    return false;
}

bool Updates::_AppleCheckforDataFileUpdates_Action()
{
    showAndRaise(dataFileUpdate());
    return false;
}

bool Updates::_AppleCheckDataFileStatus_Action()
{
    showAndRaise(statusCheck());
    return false;
}

bool Updates::_ToolsForceUpdateDataFiles_Action()
{
    ForceUpdateData();
    return false;
}

} // namespace varnolt
