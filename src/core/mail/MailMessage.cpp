/*
 * Builds the bytes of one outgoing message. toBytes() writes the headers in a fixed order with
 * CRLF ends. It uses EmailAddress for the wire-form addresses and MimeEncoding for the name,
 * subject and body. It takes its Date and Message-ID values from the two static helpers.
 */
#include "core/mail/MailMessage.h"

#include "core/mail/EmailAddress.h"
#include "core/mail/MimeEncoding.h"

#include <QRandomGenerator>

namespace varnolt {

QByteArray MailMessage::toBytes(const QDateTime &date, const QByteArray &messageId) const
{
    QByteArray from = EmailAddress::toWire(fromAddress);
    from = fromName.trimmed().isEmpty() ? '<' + from + '>'
                                        : MimeEncoding::displayName(fromName) + " <" + from + '>';

    QByteArray message;
    message += "Date: " + dateHeader(date) + "\r\n";
    message += "From: " + from + "\r\n";
    message += "To: " + EmailAddress::toWire(to) + "\r\n";
    // 9 is the length of "Subject: ", so the folding counts the header name as part of the first
    // line.
    message += "Subject: " + MimeEncoding::headerText(subject, 9) + "\r\n";
    message += "Message-ID: " + messageId + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: quoted-printable\r\n";
    message += "\r\n";
    message += MimeEncoding::quotedPrintableBody(body);
    return message;
}

QByteArray MailMessage::newMessageId(const QByteArray &domain)
{
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    // Two 64-bit random numbers written in base 36 make up the unique part.
    const QByteArray unique = QByteArray::number(random[0], 36) + '.' + QByteArray::number(random[1], 36);
    return '<' + unique + '@' + (domain.isEmpty() ? QByteArrayLiteral("varnolt.invalid") : domain) + '>';
}

QByteArray MailMessage::dateHeader(const QDateTime &date)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = date.date();
    const QTime t = date.time();
    // E.g. +7200 seconds is 120 minutes, written "+0200"; -19800 seconds is -330 minutes, written
    // "-0530".
    const int offsetMinutes = date.offsetFromUtc() / 60;
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    // dayOfWeek() runs from 1 (Monday) to 7 and month() from 1 to 12, hence the minus one on each
    // index.
    return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", days[d.dayOfWeek() - 1],
                             d.day(), months[d.month() - 1], d.year(), t.hour(), t.minute(),
                             t.second(), offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60)
        .toLatin1();
}

} // namespace varnolt
