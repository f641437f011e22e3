#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace varnolt {

// The outgoing mail server as the SMTPServerFieldValue setting names it: "host" (port 25)
// or "host:port"; an IPv6 address stands in brackets when a port follows ("[::1]:2525").
struct SmtpServer
{
    QByteArray host; // ASCII form (an international name in ACE); IPv6 without brackets
    quint16 port = 25;

    // The setting parsed, or nothing when it is not a host name or address with an optional
    // port from 1 to 65535. Blanks around the text are ignored.
    static std::optional<SmtpServer> parse(const QString &text);

    // Whether the server is this machine (127.0.0.0/8, ::1 or "localhost"), the one place a
    // password may travel unencrypted.
    bool isLoopback() const;
    // The libcurl URL: host, port, and the name this machine greets with as its path.
    QByteArray url(const QByteArray &greetingName) const;

    // Whether name is an ASCII host name: dot-separated labels of letters, digits, "-" and "_".
    static bool isHostName(const QByteArray &name);
};

} // namespace varnolt
