#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace varnolt {

// One plain-text e-mail as the Send command builds it: sender, one recipient, subject and
// body, turned into the bytes of an RFC 5322 message with a UTF-8 quoted-printable body and
// CRLF line ends. The addresses must have passed EmailAddress::isSingleAddress().
struct MailMessage
{
    QString fromName;    // may be empty
    QString fromAddress;
    QString to;
    QString subject;
    QString body;        // lines end in CR, LF or CRLF, as the window's text holds them

    // The message's bytes: Date, From, To, Subject, Message-ID, MIME-Version, Content-Type
    // and Content-Transfer-Encoding headers, a blank line and the encoded body, which always
    // ends in CRLF. date gives the Date header in its own offset from UTC.
    QByteArray toBytes(const QDateTime &date, const QByteArray &messageId) const;

    // A new, unique Message-ID for a message from an address in domain ("<...@domain>").
    static QByteArray newMessageId(const QByteArray &domain);
    // The Date header's value: "Tue, 04 May 2004 18:30:00 +0200", in English whatever the
    // locale.
    static QByteArray dateHeader(const QDateTime &date);
};

} // namespace varnolt
