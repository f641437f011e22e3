/*
 * Turns the Send command's texts and the e-mail settings into either the first failed check or a
 * ready SmtpJob. make() runs the checks in a fixed order, then builds a MailMessage for its bytes.
 * It fills the job with the server, the greeting name, the wire-form addresses and, when asked
 * for, the credentials. The two static texts word the ServerInvalid message.
 */
#include "core/mail/EmailSendPlan.h"

#include "core/mail/EmailAddress.h"
#include "core/mail/MailMessage.h"
#include "core/platform/IsolatedText.h"
#include "core/prefs/PrefsRecord.h"

#include <QSysInfo>

namespace varnolt {

namespace {

// This machine's name for the EHLO greeting when it is a plain host name; "localhost"
// otherwise (it goes into the transfer's URL, so nothing else may pass).
QByteArray greetingName()
{
    const QByteArray name = QSysInfo::machineHostName().toLatin1();
    return SmtpServer::isHostName(name) ? name : QByteArrayLiteral("localhost");
}

} // namespace

EmailSendPlan EmailSendPlan::make(const QString &to, const QString &subject, const QString &body,
                                  const PrefsRecord &prefs, const QDateTime &now)
{
    EmailSendPlan plan;
    const QString sender = prefs.EmailAddressFieldValue.trimmed();
    const std::optional<SmtpServer> server = SmtpServer::parse(prefs.SMTPServerFieldValue);

    // The recipient also needs an "@" and a ".", so "user@localhost" fails here, while the same
    // text as the sender passes. The else-if chain keeps only the first check that fails.
    if (!to.contains(u'@') || !to.contains(u'.') || !EmailAddress::isSingleAddress(to))
        plan.problem = Problem::RecipientInvalid;
    else if (sender.isEmpty())
        plan.problem = Problem::SenderMissing;
    else if (!EmailAddress::isSingleAddress(sender))
        plan.problem = Problem::SenderInvalid;
    else if (prefs.SMTPServerFieldValue.trimmed().isEmpty())
        plan.problem = Problem::ServerMissing;
    else if (!server)
        plan.problem = Problem::ServerInvalid;
    if (plan.problem != Problem::None)
        return plan;

    MailMessage message;
    message.fromName = prefs.EmailNameFieldValue;
    message.fromAddress = sender;
    message.to = to;
    message.subject = subject;
    message.body = body;

    plan.recipient = to;
    SmtpJob &job = plan.job;
    job.server = *server;
    job.greetingName = greetingName();
    job.mailFrom = EmailAddress::toWire(sender);
    job.rcptTo = EmailAddress::toWire(to);
    // Both conditions are needed: a ticked box with an empty account name sends without logging
    // in, and the job's credentials stay empty.
    job.authenticate = PrefsRecord::isTrue(prefs.UseAuthenticationCheckValue)
                       && !prefs.aUsernameFieldValue.isEmpty();
    if (job.authenticate) {
        job.account = prefs.aUsernameFieldValue.toUtf8();
        job.password = prefs.aPasswordFieldValue.toUtf8();
    }
    job.message = message.toBytes(now, MailMessage::newMessageId(EmailAddress::domainOf(sender)));
    return plan;
}

QString EmailSendPlan::serverProblemHeading(const QString &setting)
{
    return QStringLiteral("The SMTP server %1 in the Preferences is not a server name.")
        .arg(quoted(setting.trimmed()));
}

QString EmailSendPlan::serverProblem()
{
    return QStringLiteral("Please enter a host name such as \u201Csmtp.example.com\u201D, "
                          "optionally followed by a colon and a port number "
                          "(\u201Csmtp.example.com:587\u201D).");
}

} // namespace varnolt
