#include "core/mail/SmtpServer.h"

#include <QHostAddress>
#include <QUrl>

namespace varnolt {

bool SmtpServer::isHostName(const QByteArray &name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    for (const QByteArray &label : name.split('.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (char c : label) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                            || c == '-' || c == '_';
            if (!ok)
                return false;
        }
    }
    return true;
}

namespace {

std::optional<quint16> parsePort(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

// QHostAddress reads an address out of surrounding blanks and other white space, which would
// then go into the server's URL as they stand: only the characters of an address count.
bool isIPv6(const QString &text)
{
    for (QChar c : text) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')
                        || c == u':' || c == u'.';
        if (!ok)
            return false;
    }
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

} // namespace

std::optional<SmtpServer> SmtpServer::parse(const QString &setting)
{
    const QString text = setting.trimmed();
    SmtpServer server;
    QString host;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            port = rest.mid(1);
            if (port.isEmpty())
                return std::nullopt;
        }
        if (!isIPv6(host))
            return std::nullopt;
    } else if (text.count(u':') > 1) {
        // A bare IPv6 address, which cannot carry a port.
        host = text;
        if (!isIPv6(host))
            return std::nullopt;
    } else {
        const qsizetype colon = text.indexOf(u':');
        host = colon < 0 ? text : text.first(colon);
        if (colon >= 0) {
            port = text.mid(colon + 1);
            if (port.isEmpty())
                return std::nullopt;
        }
    }
    if (isIPv6(host)) {
        // Scope ids ("%eth0") are refused by isIPv6: they would have to be escaped in the
        // URL, and link-local mail servers are not worth that. The address is kept in its
        // one written form, which reads back as itself.
        const QString written = QHostAddress(host).toString();
        if (!isIPv6(written) || QHostAddress(written) != QHostAddress(host))
            return std::nullopt;
        server.host = written.toLatin1();
    } else {
        server.host = QUrl::toAce(host);
        if (!isHostName(server.host))
            return std::nullopt;
        // A name of numbers is an IPv4 address in short form ("127.1", "3"), which the URL
        // reads as the address written out: keep it so, so the check and the URL agree.
        QUrl probe;
        probe.setHost(QString::fromLatin1(server.host), QUrl::StrictMode);
        const QByteArray written = probe.host(QUrl::FullyEncoded).toLatin1();
        if (written.compare(server.host, Qt::CaseInsensitive) != 0) {
            const QHostAddress address(QString::fromLatin1(written));
            if (address.protocol() != QAbstractSocket::IPv4Protocol || !isHostName(written))
                return std::nullopt;
            server.host = written;
        }
    }
    if (!port.isEmpty()) {
        const std::optional<quint16> number = parsePort(port);
        if (!number)
            return std::nullopt;
        server.port = *number;
    }
    return server;
}

bool SmtpServer::isLoopback() const
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(QString::fromLatin1(host));
    return !address.isNull() && address.isLoopback();
}

QByteArray SmtpServer::url(const QByteArray &greetingName) const
{
    const QByteArray shownHost = host.contains(':') ? '[' + host + ']' : host;
    return "smtp://" + shownHost + ':' + QByteArray::number(port) + '/' + greetingName;
}

} // namespace varnolt
