#include "core/mail/EmailAddress.h"

#include <QUrl>

namespace varnolt::EmailAddress {

namespace {

bool isForbidden(QChar c)
{
    switch (c.unicode()) {
    case u',':
    case u';':
    case u'<':
    case u'>':
    case u'"':
    case u'\\':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u':':
        return true;
    default:
        return c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace()
               || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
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
    if (at <= 0 || at != text.lastIndexOf(u'@'))
        return false;
    for (QChar c : text) {
        if (isForbidden(c))
            return false;
    }
    const QStringView local = text.first(at);
    for (QChar c : local) {
        if (c.unicode() > 0x7E)
            return false;
    }
    const QStringView domain = text.sliced(at + 1);
    if (!domain.contains(u'.') || domain.startsWith(u'.') || domain.endsWith(u'.')
        || domain.contains(u"..") || domain.startsWith(u'-'))
        return false;
    // An international name must have an ASCII form, or no server can be asked for it.
    const QByteArray ace = aceDomain(domain);
    return !ace.isEmpty() && ace.size() <= 253;
}

QByteArray toAscii(QStringView address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return address.toUtf8();
    return address.first(at + 1).toLatin1() + aceDomain(address.sliced(at + 1));
}

QByteArray domainOf(QStringView address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    return at < 0 ? QByteArray() : aceDomain(address.sliced(at + 1));
}

} // namespace varnolt::EmailAddress
