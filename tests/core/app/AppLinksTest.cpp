/*
 * Checks AppLinks against the menu tree. Each non-separator item under UntitledMenu0, except the
 * mail item, must map to a valid http or https URL with a host. Two items are matched to URLs from
 * the build configuration, and items with no link must give an empty URL. The author mail link is
 * checked for its mailto scheme, its address and a version-bearing subject.
 */
#include "core/app/AppLinks.h"
#include "core/app/MenuTree.h"

#include "core/BuildConfig.h"

#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

TEST(AppLinks, EveryLinksItemButTheMailLinkOpensItsOwnWebPage)
{
    QSet<QString> urls;
    for (const MenuTreeItem *item : MenuTree::children(u"UntitledMenu0")) {
        if (item->isSeparator() || item->name == u"LinksEmailTobrin")
            continue;
        const QUrl url = AppLinks::linkFor(item->name);
        EXPECT_TRUE(url.isValid()) << item->name.toString().toStdString();
        EXPECT_TRUE(url.scheme() == u"http" || url.scheme() == u"https");
        EXPECT_FALSE(url.host().isEmpty()) << item->name.toString().toStdString();
        urls.insert(url.toString());
    }
    // Set size equals the number of distinct URL strings, so two items sharing one link would fail
    // this count.
    EXPECT_EQ(urls.size(), 11);
    EXPECT_EQ(AppLinks::linkFor(u"LinksDiamondComics").toString(),
              QString::fromUtf8(BuildConfig::DistributorUrl));
    // The home link only has to begin with the maker URL; it may add a path after it.
    EXPECT_TRUE(AppLinks::linkFor(u"LinksAppHome").toString().startsWith(
        QString::fromUtf8(BuildConfig::MakerUrl)));
    EXPECT_TRUE(AppLinks::linkFor(u"LinksEmailTobrin").isEmpty());
    // An item outside the links menu gets no link at all.
    EXPECT_TRUE(AppLinks::linkFor(u"FileSave").isEmpty());
}

TEST(AppLinks, AuthorMailCarriesTheVersionInItsSubject)
{
    const QUrl url = AppLinks::authorMail(QStringLiteral("1.5"));
    EXPECT_EQ(url.scheme(), u"mailto");
    EXPECT_EQ(url.path(), AppLinks::AuthorAddress);
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Varnolt v1.5..."));
    // The blank travels encoded, so the mail program sees one subject, not a cut-off one.
    EXPECT_TRUE(url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("?subject=Varnolt%20v1.5...")))
        << url.toString(QUrl::FullyEncoded).toStdString();
}

} // namespace
