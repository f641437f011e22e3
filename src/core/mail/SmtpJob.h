#pragma once

#include "core/mail/SmtpServer.h"

#include <QByteArray>
#include <QString>

namespace varnolt {

// Everything one SMTP transfer needs, by value, so that the worker thread that carries it
// out shares nothing with the window that started it.
struct SmtpJob
{
    SmtpServer server;
    QByteArray greetingName = "localhost"; // the EHLO name of this machine
    QByteArray mailFrom;                   // envelope sender, ASCII, without brackets
    QByteArray rcptTo;                     // envelope recipient, ASCII, without brackets
    // The account and password go to the server only when authenticate is set.
    bool authenticate = false;
    QByteArray account;
    QByteArray password;
    QByteArray message; // the RFC 5322 bytes, CRLF line ends

    // Limits: reaching the server, waiting for any one reply, and the whole transfer.
    int connectTimeoutMs = 20000;
    int replyTimeoutSeconds = 60;
    int totalTimeoutMs = 180000;

    // Tests only: a certificate file to trust instead of the system's, and a "host:port:address"
    // entry that makes a host name reach a loopback test server.
    QString extraCaFile;
    QByteArray resolveOverride;

    // The password may only travel encrypted, except to this very machine: with credentials
    // for any other server, STARTTLS is required instead of merely used when offered.
    bool requiresEncryption() const { return authenticate && !server.isLoopback(); }
};

} // namespace varnolt
