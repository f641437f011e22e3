/*
 * Shows a progress window headed with the running short version and, after the start delay from
 * the timings, fetches the published version file with a capped body. VersionCheck compares the
 * body: a different version hands over to UpdateNeeded; the same version closes this window and
 * shows the up-to-date alert only if the window was visible; an unreadable body takes the failure
 * path. Failures are shown in a visible window and close a hidden one.
 */
#include "gui/updates/UpdateCheckWindow.h"

#include "core/updates/HttpFetcher.h"
#include "core/updates/VersionCheck.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/UpdateNeeded.h"
#include "gui/updates/UpdatesCommands.h"

namespace varnolt {

namespace {
constexpr qint64 MaxVersionBytes = 4096;
}

UpdateCheckWindow::UpdateCheckWindow(UpdatesCommands &owner)
    : UpdateProgressDialog(owner, {QStringLiteral("UpdateCheckWindow"), 491, 375,
                                   QStringLiteral("You are currently using Varnolt v")
                                       + owner.context().shortVersion + u'.',
                                   QStringLiteral("Please wait while I check for an update..."),
                                   QStringLiteral("Connecting to server..."), 291})
    , m_socket(new HttpFetcher(*owner.context().network, this))
{
    m_socket->setTimeout(owner.context().timings.requestTimeoutMs);
    m_socket->setDeadline(owner.context().timings.requestDeadlineMs);
    m_socket->setMaxBytes(MaxVersionBytes);
    connect(m_socket, &HttpFetcher::connected, this, &UpdateCheckWindow::TCPSocket1_Connected);
    connect(m_socket, &HttpFetcher::succeeded, this, &UpdateCheckWindow::TCPSocket1_PageReceived);
    connect(m_socket, &HttpFetcher::failed, this, &UpdateCheckWindow::failed);

    // A child named like its control, so a window test can fire it instead of waiting.
    m_timer1.setParent(this);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &UpdateCheckWindow::Timer1_Action);
    // The request is sent only when this single-shot timer fires; abandon() stops it, so a window
    // closed earlier never asks.
    m_timer1.start(owner.context().timings.versionCheckStartMs);
}

void UpdateCheckWindow::abandon()
{
    m_timer1.stop();
    m_socket->disconnect(this);
    m_socket->abort();
}

void UpdateCheckWindow::Timer1_Action()
{
    m_socket->get(m_owner.context().urls.versionFile());
}

void UpdateCheckWindow::TCPSocket1_Connected()
{
    setStatus(QStringLiteral("Reading version file..."));
}

void UpdateCheckWindow::TCPSocket1_PageReceived(const QByteArray &body)
{
    const VersionCheck::Result result = VersionCheck::compare(body, m_owner.context().shortVersion);
    // Held in a local because both closing branches may leave this window gone.
    UpdatesCommands &owner = m_owner;
    switch (result.outcome) {
    case VersionCheck::Outcome::NewVersion: {
        // Creating the dialog closes this window; owner stays valid.
        UpdateNeeded &dialog = owner.updateNeeded();
        dialog.setMessage(VersionCheck::newVersionMessage(result.published));
        showAndRaise(dialog);
        return;
    }
    case VersionCheck::Outcome::Current: {
        // Read before close(), which hides the window; a hidden launch check therefore ends
        // without any alert.
        const bool visible = isVisible();
        close();
        if (visible)
            owner.noUpdateWindow().showWording(NoUpdateWindow::Heading, NoUpdateWindow::Message);
        return;
    }
    case VersionCheck::Outcome::Unreadable:
        // An unreadable body takes the same path as a network failure, with its own reason.
        failed(QStringLiteral("The maker's server did not answer with a version number."));
        return;
    }
}

void UpdateCheckWindow::failed(const QString &reason)
{
    // A hidden check ends silently; a visible one stays open to show the reason.
    if (isVisible())
        showFailure(QStringLiteral("The check failed."), reason);
    else
        close();
}

} // namespace varnolt
