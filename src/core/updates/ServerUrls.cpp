/*
 * Builds the program's server addresses. Each base, from the environment or the build default, is
 * cut down by parseBase to scheme, host, port and a root path. Each fixed path is then resolved
 * onto that base, so a path, query or user info written in a configured base never reaches a
 * request.
 */
#include "core/updates/ServerUrls.h"

#include "core/BuildConfig.h"

namespace varnolt {

namespace {

QUrl onBase(const QUrl &base, const QString &pathAndQuery)
{
    // Only the site root of the base counts: the fixed paths are absolute.
    return base.resolved(QUrl(pathAndQuery));
}

QUrl fromEnvironment(const char *variable, const char *buildDefault)
{
    // An unset or unusable variable parses to an invalid URL, so the build default is used; if
    // that fails too the result stays invalid.
    const QUrl fromEnv = ServerUrls::parseBase(qEnvironmentVariable(variable));
    return fromEnv.isValid() ? fromEnv : ServerUrls::parseBase(QString::fromUtf8(buildDefault));
}

} // namespace

QUrl ServerUrls::parseBase(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    // port() is -1 when no port was written, which leaves the base portless so the scheme's own
    // port applies.
    base.setPort(url.port());
    base.setPath(QStringLiteral("/"));
    return base;
}

ServerUrls ServerUrls::standard()
{
    return ServerUrls(fromEnvironment("VARNOLT_DISTRIBUTOR_URL", BuildConfig::DistributorUrl),
                      fromEnvironment("VARNOLT_MAKER_URL", BuildConfig::MakerUrl));
}

// The bases go through parseBase again by their text, so a test's base that carries a path is
// reduced the same way.
ServerUrls::ServerUrls(const QUrl &distributorBase, const QUrl &makerBase)
    : m_distributor(parseBase(distributorBase.toString()))
    , m_maker(parseBase(makerBase.toString()))
{
}

QUrl ServerUrls::shippingListPage() const
{
    return onBase(m_distributor, QStringLiteral("/public/default.asp?t=2&m=1&c=3&s=7"));
}

QUrl ServerUrls::listFile(const QString &link) const
{
    // The added "/" makes the link absolute, so it always resolves from the site root.
    return onBase(m_distributor, u'/' + link);
}

QUrl ServerUrls::versionFile() const
{
    return onBase(m_maker, QStringLiteral("/versions/Varnolt.txt"));
}

QUrl ServerUrls::diskImage() const
{
    return onBase(m_maker, QStringLiteral("/downloads/software/Varnolt.dmg"));
}

QUrl ServerUrls::notesFile() const
{
    return onBase(m_maker, QStringLiteral("/comics/notes.txt"));
}

} // namespace varnolt
