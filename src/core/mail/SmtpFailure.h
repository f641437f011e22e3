#pragma once

#include <QString>

namespace varnolt {

// Why a message was not sent, as the SMTP transport reports it.
struct SmtpFailure
{
    enum class Kind {
        ServerNotFound,        // the host name does not resolve
        CouldNotConnect,       // refused, unreachable, no network
        TimedOut,              // no connection or no reply in time
        Rejected,              // the server answered with an error reply
        LoginDenied,           // the account name or password was refused
        EncryptionUnavailable, // credentials to a server that offers no STARTTLS
        SecureConnectionFailed, // TLS handshake or certificate check failed
        CouldNotStart,         // no worker was free, or could be made, to carry the transfer
        Other,
    };

    Kind kind = Kind::Other;
    QString server;     // host as the setting names it
    int port = 0;
    int replyCode = 0;  // the server's last error reply, when there was one
    QString reply;      // its text as received, all lines
    QString detail;     // the transport's own description
    bool noThread = false; // CouldNotStart: the system could not make a thread

    // What the user is told: the heading says what went wrong; the message what to do, the
    // server's reply when there is one, and that the message was not sent.
    QString heading() const;
    QString message() const;
};

} // namespace varnolt
