// The outgoing server setting is typed by the user and goes into libcurl's URL: a setting that
// passes names one host (a host name or an IPv6 address in its one written form) and a port,
// with nothing in it that could change the URL, and reads back as itself.
#include "FuzzCheck.h"

#include "core/mail/SmtpServer.h"

#include <QHostAddress>
#include <QUrl>

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString setting = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<SmtpServer> server = SmtpServer::parse(setting);
    if (!server)
        return 0;

    const QByteArray &host = server->host;
    FUZZ_CHECK(!host.isEmpty());
    FUZZ_CHECK(server->port >= 1);
    for (const char c : host) {
        FUZZ_CHECK(c > 0x20 && c < 0x7f);
        FUZZ_CHECK(c != '/' && c != '@' && c != '?' && c != '#' && c != '[' && c != ']' && c != '%'
                   && c != '\\');
    }
    const bool ipv6 = host.contains(':');
    if (ipv6) {
        const QHostAddress address(QString::fromLatin1(host));
        FUZZ_CHECK(address.protocol() == QAbstractSocket::IPv6Protocol);
        FUZZ_CHECK(address.toString().toLatin1() == host);
    } else {
        FUZZ_CHECK(SmtpServer::isHostName(host));
    }

    // The URL names exactly this host and port.
    const QByteArray url = server->url("desk");
    const QUrl parsed = QUrl::fromEncoded(url, QUrl::StrictMode);
    FUZZ_CHECK(parsed.isValid());
    FUZZ_CHECK(parsed.scheme() == u"smtp");
    FUZZ_CHECK(parsed.host(QUrl::FullyEncoded).compare(QString::fromLatin1(host), Qt::CaseInsensitive) == 0);
    FUZZ_CHECK(parsed.port() == server->port);
    FUZZ_CHECK(parsed.path() == u"/desk");
    FUZZ_CHECK(parsed.userInfo().isEmpty() && !parsed.hasQuery() && !parsed.hasFragment());

    // Written back as a setting, it is read as the same server.
    const QString written = (ipv6 ? u'[' + QString::fromLatin1(host) + u']' : QString::fromLatin1(host))
                            + u':' + QString::number(server->port);
    const std::optional<SmtpServer> again = SmtpServer::parse(written);
    FUZZ_CHECK(again && again->host == host && again->port == server->port);
    return 0;
}
