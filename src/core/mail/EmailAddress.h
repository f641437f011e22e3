#pragma once

#include <QString>
#include <QStringView>

namespace varnolt {

// The checks an address passes before it goes into a message or an SMTP command.
namespace EmailAddress {

// The text with every blank (space character) removed, as the To field is cleaned before
// the checks.
QString removeBlanks(const QString &text);

// Whether text is one plain address: a non-empty local part, exactly one "@", a domain of
// dot-separated non-empty labels with at least one dot, and none of the characters that
// would add a second address or a line to a header or an SMTP command (comma, semicolon,
// angle brackets, blanks, line breaks and other control characters). The local part must be
// ASCII; the domain may be an international name.
bool isSingleAddress(QStringView text);

// The address as it goes on the wire: an international domain in its ASCII (ACE) form.
// Only for texts that pass isSingleAddress().
QByteArray toAscii(QStringView address);

// The part after the "@" in its ASCII form, or "" when there is none.
QByteArray domainOf(QStringView address);

} // namespace EmailAddress
} // namespace varnolt
