#pragma once

#include "gui/updates/UpdateProgressDialog.h"

#include <QTimer>

namespace varnolt {

class HttpFetcher;

// The program-version check: created hidden at launch (when the setting asks for it) or
// shown by the menu command; it asks for the published version 2 seconds after creation.
// Another version opens UpdateNeeded; the same version opens NoUpdateWindow when this window
// is visible and ends silently when hidden. A failure, or a body that is no version text, is
// shown in a visible window and ends a hidden one silently.
class UpdateCheckWindow : public UpdateProgressDialog
{
    Q_OBJECT

public:
    explicit UpdateCheckWindow(UpdatesCommands &owner);

protected:
    void abandon() override;

private:
    void Timer1_Action();
    void TCPSocket1_Connected();
    void TCPSocket1_PageReceived(const QByteArray &body);
    void failed(const QString &reason);

    QTimer m_timer1;
    HttpFetcher *m_socket;
};

} // namespace varnolt
