#include "core/mail/SmtpFailure.h"

#include <QStringList>

namespace varnolt {

QString SmtpFailure::heading() const
{
    const QString where = QStringLiteral("\u201C%1\u201D").arg(server);
    switch (kind) {
    case Kind::ServerNotFound:
        return QStringLiteral("The mail server %1 could not be found.").arg(where);
    case Kind::CouldNotConnect:
        return QStringLiteral("The mail server %1 could not be reached on port %2.").arg(where).arg(port);
    case Kind::TimedOut:
        return QStringLiteral("The mail server %1 did not answer in time.").arg(where);
    case Kind::Rejected:
        return QStringLiteral("The mail server %1 refused the message.").arg(where);
    case Kind::LoginDenied:
        return QStringLiteral("The mail server %1 did not accept your account name and password.")
            .arg(where);
    case Kind::EncryptionUnavailable:
        return QStringLiteral("The mail server %1 does not offer an encrypted connection, so your "
                              "password was not sent.")
            .arg(where);
    case Kind::SecureConnectionFailed:
        return QStringLiteral("A secure connection to the mail server %1 could not be made.").arg(where);
    case Kind::CouldNotStart:
        return QStringLiteral("Varnolt could not start sending to the mail server %1.").arg(where);
    case Kind::Other:
        break;
    }
    return QStringLiteral("The message could not be sent to the mail server %1.").arg(where);
}

QString SmtpFailure::message() const
{
    QStringList paragraphs;
    switch (kind) {
    case Kind::ServerNotFound:
        paragraphs << QStringLiteral("Please check the SMTP server in the Preferences.");
        break;
    case Kind::CouldNotConnect:
        paragraphs << QStringLiteral("Varnolt could not connect to the SMTP server named in the "
                                     "Preferences. Please check the server's name and port there, "
                                     "and that this computer is connected to the network.");
        break;
    case Kind::TimedOut:
        paragraphs << QStringLiteral("Please check the SMTP server in the Preferences and that this "
                                     "computer is connected to the network, or try again later.");
        break;
    case Kind::SecureConnectionFailed:
        paragraphs << QStringLiteral("Nothing was sent to it. Please check the SMTP server in the "
                                     "Preferences, and its secure settings with your provider.");
        break;
    case Kind::EncryptionUnavailable:
        paragraphs << QStringLiteral("Please check the server's secure settings with your provider, "
                                     "or turn off \u201CSMTP server requires authentication\u201D "
                                     "in the Preferences if it needs no password.");
        break;
    case Kind::CouldNotStart:
        paragraphs << (noThread ? QStringLiteral("The system could not start a new thread for it. "
                                                 "Please close other programs or wait a moment.")
                                : QStringLiteral("Earlier messages are still being ended. Please "
                                                 "wait a moment."));
        break;
    default:
        break;
    }
    // The mail library's own words only after ours: they name what it tried, not what to do.
    if (!reply.isEmpty())
        paragraphs << QStringLiteral("The server replied: ") + reply;
    else if (!detail.isEmpty() && kind != Kind::ServerNotFound && kind != Kind::EncryptionUnavailable)
        paragraphs << QStringLiteral("Details: ") + detail;
    paragraphs << QStringLiteral("The message was not sent; you can try again.");
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace varnolt
