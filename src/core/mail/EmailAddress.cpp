#include "core/mail/EmailAddress.h"

#include <QUrl>

namespace varnolt::EmailAddress {

namespace {

// What would add a second address or a line to a header or an SMTP command: the separators
// of address lists, the brackets and quotes of a display name, white space and every control
// character (line breaks among them; a NUL would cut the address short on its way out).
bool isForbidden(QChar c)
{
    switch (c.unicode()) {
    case u',':
    case u';':
    case u'<':
    case u'>':
    case u'"':
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace()
               || c.category() == QChar::Other_Control;
    }
}

QByteArray aceDomain(QStringView domain)
{
    return QUrl::toAce(domain.toString());
}

} // namespace

QString removeBlanks(const QString &text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

bool isSingleAddress(QStringView text)
{
    const qsizetype at = text.indexOf(u'@');
    if (at < 0 || at != text.lastIndexOf(u'@'))
        return false;
    for (QChar c : text) {
        if (isForbidden(c))
            return false;
    }
    return true;
}

QByteArray toWire(QStringView address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return address.toUtf8();
    const QStringView domain = address.sliced(at + 1);
    const QByteArray ace = aceDomain(domain);
    // A domain without an ASCII form goes as typed; the server answers for it.
    return address.first(at + 1).toUtf8() + (ace.isEmpty() ? domain.toUtf8() : ace);
}

QByteArray domainOf(QStringView address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    return at < 0 ? QByteArray() : aceDomain(address.sliced(at + 1));
}

} // namespace varnolt::EmailAddress
