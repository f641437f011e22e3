#include "core/mail/SmtpFailure.h"

namespace varnolt {

QString SmtpFailure::message() const
{
    const QString where = QStringLiteral("\u201C%1\u201D").arg(server);
    QString text;
    switch (kind) {
    case Kind::ServerNotFound:
        text = QStringLiteral("The mail server %1 could not be found. Please check the SMTP "
                              "server in the Preferences.").arg(where);
        break;
    case Kind::CouldNotConnect:
        text = QStringLiteral("The mail server %1 could not be reached on port %2.")
                   .arg(where).arg(port);
        break;
    case Kind::TimedOut:
        text = QStringLiteral("The mail server %1 did not answer in time.").arg(where);
        break;
    case Kind::Rejected:
        text = QStringLiteral("The mail server %1 refused the message.").arg(where);
        break;
    case Kind::LoginDenied:
        text = QStringLiteral("The mail server %1 did not accept your account name and password.")
                   .arg(where);
        break;
    case Kind::EncryptionUnavailable:
        text = QStringLiteral("The mail server %1 does not offer an encrypted connection, so your "
                              "password was not sent. Please check the server's secure settings "
                              "with your provider, or turn off \u201CSMTP server requires "
                              "authentication\u201D in the Preferences if it needs no password.")
                   .arg(where);
        break;
    case Kind::SecureConnectionFailed:
        text = QStringLiteral("A secure connection to the mail server %1 could not be made.")
                   .arg(where);
        break;
    case Kind::CouldNotStart:
        text = noThread ? QStringLiteral("Varnolt could not start sending to the mail server %1: "
                                         "the system could not start a new thread for it. "
                                         "Please close other programs or wait a moment.")
                                .arg(where)
                        : QStringLiteral("Varnolt could not start sending to the mail server "
                                         "%1: earlier messages are still being ended. Please "
                                         "wait a moment.")
                              .arg(where);
        break;
    case Kind::Other:
        text = QStringLiteral("The message could not be sent to the mail server %1.").arg(where);
        break;
    }
    if (!reply.isEmpty())
        text += QStringLiteral("\n\nThe server replied: ") + reply;
    else if (!detail.isEmpty() && kind != Kind::ServerNotFound && kind != Kind::EncryptionUnavailable)
        text += QStringLiteral("\n\n") + detail;
    return text + QStringLiteral("\n\nThe message was not sent; you can try again.");
}

} // namespace varnolt
