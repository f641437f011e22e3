#pragma once

#include <QString>
#include <QStringView>

namespace varnolt {

// The checks an address passes before it goes into a message or an SMTP command.
namespace EmailAddress {

// The text with every blank (space character) removed, as the To field is cleaned before
// the checks.
QString removeBlanks(const QString &text);

// Whether text is one address and nothing more: exactly one "@" (none is no address, a
// second is a second address) and none of the characters that would add a second address or
// a line to a header or an SMTP command: comma, semicolon, angle brackets, double quotes,
// white space, line breaks and other control characters. Anything else is the server's to
// judge ("first.last@localhost" is an address here).
bool isSingleAddress(QStringView text);

// The address as it goes on the wire: UTF-8, with an international domain in its ASCII (ACE)
// form. Only for texts that pass isSingleAddress().
QByteArray toWire(QStringView address);

// The part after the "@" in its ASCII form, or "" when there is none.
QByteArray domainOf(QStringView address);

} // namespace EmailAddress
} // namespace varnolt
