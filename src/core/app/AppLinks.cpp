/*
 * Maps Links menu item names to the web addresses they open, and builds the mailto URL for writing
 * to the author. linkFor checks the home item first and then searches a fixed table of outside
 * sites. The distributor's address and the maker's address come from BuildConfig, not from
 * literals in this file.
 */
#include "core/app/AppLinks.h"

#include "core/BuildConfig.h"

#include <QUrlQuery>

#include <array>

namespace varnolt::AppLinks {

namespace {

// One outside-site entry: the menu item name, which is compared exactly, and the URL text as
// UTF-8.
struct Link
{
    QStringView item;
    const char *url;
};

const std::array<Link, 10> OutsideLinks = {{
    {u"LinksDarkHorseComics", "https://www.darkhorse.com/"},
    {u"LinksDCComics", "https://www.dc.com/"},
    {u"LinksImageComics", "https://imagecomics.com/"},
    {u"LinksMarvelComics", "https://www.marvel.com/"},
    {u"LinksTopCowProductions", "https://www.topcow.com/"},
    {u"LinksVertigoComics", "https://www.dc.com/vertigo"},
    {u"LinksComicsGuaranty", "https://www.cgccomics.com/"},
    {u"LinksComicsPriceGuide", "https://www.comicspriceguide.com/"},
    {u"LinksGrandComicBookDatabase", "https://www.comics.org/"},
    {u"LinksDiamondComics", BuildConfig::DistributorUrl},
}};

} // namespace

// Unmatched names, including the mail item, fall through to an empty QUrl, so callers must check
// isEmpty or isValid before opening it.
QUrl linkFor(QStringView itemName)
{
    // The home address is MakerUrl with one '/' appended.
    if (itemName == u"LinksAppHome")
        return QUrl(QString::fromUtf8(BuildConfig::MakerUrl) + u'/');
    // Linear search in table order; the first entry with an equal name wins.
    for (const Link &link : OutsideLinks) {
        if (link.item == itemName)
            return QUrl(QString::fromUtf8(link.url));
    }
    return {};
}

// Builds the query through QUrlQuery rather than by concatenation, so the subject's spaces are
// encoded. For example, shortVersion "1.5" gives the subject "Varnolt v1.5...".
QUrl authorMail(const QString &shortVersion)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AuthorAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("Varnolt v") + shortVersion + QStringLiteral("..."));
    url.setQuery(query);
    return url;
}

} // namespace varnolt::AppLinks
