#pragma once

#include "core/mail/EmailAddressLists.h"
#include "core/mail/EmailSendPlan.h"

#include <QObject>
#include <QString>

#include <memory>

namespace varnolt {

class SmtpTransport;
struct SmtpFailure;

// What the e-mail window holds besides its controls: the address lists, the status line and
// the one transfer under way. The window copies its fields into send() and shows what the
// signals and results tell it; everything here runs on the window's thread.
class EmailWindowState : public QObject
{
    Q_OBJECT

public:
    enum class Status { Idle, Connecting, Sending, Finished, NotSent };

    // emailListPath is the "Email List" file; the state owns the transport.
    EmailWindowState(QString emailListPath, std::unique_ptr<SmtpTransport> transport,
                     QObject *parent = nullptr);
    ~EmailWindowState() override;

    // The window opens: loads the saved addresses. Returns "" or, when the file exists but
    // cannot be read, a sentence for the user (the file is then left alone for good).
    QString open();

    EmailAddressLists &addressLists() { return m_lists; }
    const EmailAddressLists &addressLists() const { return m_lists; }

    Status status() const { return m_status; }
    // "Idle.", "Connecting...", "Sending...", "Finished." or "Not sent.".
    QString statusText() const;
    // A message is on its way: the progress bar runs and Send is disabled.
    bool isBusy() const;

    // The Send command after the window removed the blanks from the To text: the checks in
    // their order and, when they pass, the transfer. Returns which check failed (nothing
    // changes then), or Problem::None when the message is on its way; its address is then in
    // the history, whatever the server answers later.
    EmailSendPlan::Problem send(const QString &to, const QString &subject, const QString &body,
                                const PrefsRecord &prefs, const QDateTime &now);

    // The window closes: stops a transfer under way and writes the address history. Returns
    // false, with *error, when the file could not be written. Runs its steps once.
    bool close(QString *error = nullptr);

Q_SIGNALS:
    void statusChanged();
    // The server accepted the message.
    void messageSent();
    // The message was not sent; heading and message tell the user why. The window's texts are
    // kept for a retry.
    void sendFailed(const QString &heading, const QString &message);

private:
    void setStatus(Status status);
    // The transport's reports, named after the window's SMTP client events.
    void EmailSocket_ConnectionEstablished();
    void EmailSocket_MessageSent();
    void EmailSocket_ServerError(const SmtpFailure &failure);

    QString m_emailListPath;
    std::unique_ptr<SmtpTransport> m_transport;
    EmailAddressLists m_lists;
    Status m_status = Status::Idle;
    bool m_closed = false;
};

} // namespace varnolt
