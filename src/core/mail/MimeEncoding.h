#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

// The encodings that keep a message 7-bit clean: quoted-printable for the body (RFC 2045)
// and encoded words for header texts (RFC 2047), always in UTF-8.
namespace MimeEncoding {

// One line of text (no line breaks) as quoted-printable, with soft line breaks ("=" CRLF) so
// that no encoded line is longer than 76 characters; a blank or tab at the end is encoded.
QByteArray quotedPrintableLine(const QByteArray &utf8Line);

// A whole text body: lines end at CR, LF or CRLF, each line is encoded as above, and every
// line, the last one included, ends in CRLF. An empty text gives an empty body.
QByteArray quotedPrintableBody(const QString &text);

// An unstructured header value (the subject) for a header whose name and ": " take
// headerNameLength characters. Line breaks and other control characters become blanks, so
// the value can never start another header. Printable ASCII stays as it is, folded at blanks
// to keep lines near 78 characters; anything else becomes UTF-8 encoded words.
QByteArray headerText(const QString &text, int headerNameLength);

// The display name of a From address: an atom phrase as it stands, a quoted string when it
// holds other ASCII characters, encoded words when it is not ASCII.
QByteArray displayName(const QString &name);

} // namespace MimeEncoding
} // namespace varnolt
