/*
 * Drives one e-mail window. open() loads the address lists and send() checks the texts and starts
 * a transfer. The transport's three signals move the status from Connecting to Sending and then to
 * Finished or NotSent. close() and the destructor both cancel the transport; close() also saves
 * the history once and marks the state closed, so later sends are refused.
 */
#include "core/mail/EmailWindowState.h"

#include "core/mail/SmtpTransport.h"

namespace varnolt {

EmailWindowState::EmailWindowState(QString emailListPath, std::unique_ptr<SmtpTransport> transport,
                                   QObject *parent)
    : QObject(parent)
    , m_emailListPath(std::move(emailListPath))
    , m_transport(std::move(transport))
{
    connect(m_transport.get(), &SmtpTransport::connectionEstablished, this,
            &EmailWindowState::EmailSocket_ConnectionEstablished);
    connect(m_transport.get(), &SmtpTransport::messageSent, this,
            &EmailWindowState::EmailSocket_MessageSent);
    connect(m_transport.get(), &SmtpTransport::failed, this, &EmailWindowState::EmailSocket_ServerError);
}

EmailWindowState::~EmailWindowState()
{
    m_transport->cancel();
}

QString EmailWindowState::open()
{
    QString error;
    if (m_lists.loadFile(m_emailListPath, &error) == EmailListFile::ReadStatus::Unreadable)
        return error;
    return {};
}

QString EmailWindowState::statusText() const
{
    switch (m_status) {
    case Status::Idle: return QStringLiteral("Idle.");
    case Status::Connecting: return QStringLiteral("Connecting...");
    case Status::Sending: return QStringLiteral("Sending...");
    case Status::Finished: return QStringLiteral("Finished.");
    case Status::NotSent: return QStringLiteral("Not sent.");
    }
    return {};
}

bool EmailWindowState::isBusy() const
{
    return m_status == Status::Connecting || m_status == Status::Sending;
}

EmailSendPlan::Problem EmailWindowState::send(const QString &to, const QString &subject,
                                              const QString &body, const PrefsRecord &prefs,
                                              const QDateTime &now)
{
    // Refusing while busy keeps one transfer at a time; refusing after close() keeps the history
    // from changing after it was saved.
    if (isBusy() || m_closed)
        return EmailSendPlan::Problem::Busy;
    EmailSendPlan plan = EmailSendPlan::make(to, subject, body, prefs, now);
    if (plan.problem != EmailSendPlan::Problem::None)
        return plan.problem;
    // Only the job is moved out, so plan.recipient is still intact for the next line.
    m_transport->send(std::move(plan.job));
    // The address joins the history when Send goes ahead, before the server has answered.
    m_lists.addSent(plan.recipient);
    setStatus(Status::Connecting);
    return EmailSendPlan::Problem::None;
}

void EmailWindowState::EmailSocket_ConnectionEstablished()
{
    setStatus(Status::Sending);
}

void EmailWindowState::EmailSocket_MessageSent()
{
    setStatus(Status::Finished);
    Q_EMIT messageSent();
}

void EmailWindowState::EmailSocket_ServerError(const SmtpFailure &failure)
{
    setStatus(Status::NotSent);
    // The status is set first, so listeners see NotSent through statusChanged before sendFailed
    // arrives.
    Q_EMIT sendFailed(failure.heading(), failure.message());
}

bool EmailWindowState::close(QString *error)
{
    if (m_closed)
        return true;
    m_closed = true;
    // Cancelled first, then saved; the save's result is returned whether or not a transfer was
    // running.
    m_transport->cancel();
    return m_lists.saveHistory(m_emailListPath, error);
}

void EmailWindowState::setStatus(Status status)
{
    // Repeated reports of the same status emit nothing, so statusChanged fires once for each real
    // change.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

} // namespace varnolt
