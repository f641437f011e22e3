/*
 * Checks ServerUrls. parseBase cuts an address down to scheme, host and port with a trailing
 * slash, and refuses anything that is not http or https. Each fixed path is joined to one of the
 * two bases. standard() lets environment variables replace the build setting, except where a
 * variable does not parse.
 */
#include "core/updates/ServerUrls.h"

#include <gtest/gtest.h>

using namespace varnolt;

TEST(ServerUrls, BasesKeepSchemeHostAndPortOnly)
{
    const struct
    {
        const char *text;
        const char *base; // empty: refused
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://example.com/some/path?q=1", "http://example.com/"},
        {" https://example.com ", "https://example.com/"},
        {"ftp://example.com", ""},
        {"file:///etc", ""},
        {"127.0.0.1:8080", ""},
        {"", ""},
    };
    // Each row is compared as text, so a refused address must come back as a QUrl whose toString()
    // is empty; the row's input is printed on failure.
    for (const auto &c : cases)
        EXPECT_EQ(ServerUrls::parseBase(QString::fromLatin1(c.text)).toString(), QString::fromLatin1(c.base)) << c.text;
}

TEST(ServerUrls, FixedPathsGoOnTheRightServer)
{
    // The first base carries the path /x, yet the expected URLs drop it. The page and list files
    // go on the first base, and the version, disk image and notes go on the second.
    const ServerUrls urls(QUrl(QStringLiteral("http://127.0.0.1:1234/x")), QUrl(QStringLiteral("http://127.0.0.1:99")));
    EXPECT_EQ(urls.shippingListPage().toString(), QStringLiteral("http://127.0.0.1:1234/public/default.asp?t=2&m=1&c=3&s=7"));
    EXPECT_EQ(urls.listFile(QStringLiteral("shipping/shipping_1.txt")).toString(),
              QStringLiteral("http://127.0.0.1:1234/shipping/shipping_1.txt"));
    EXPECT_EQ(urls.versionFile().toString(), QStringLiteral("http://127.0.0.1:99/versions/Varnolt.txt"));
    EXPECT_EQ(urls.diskImage().toString(), QStringLiteral("http://127.0.0.1:99/downloads/software/Varnolt.dmg"));
    EXPECT_EQ(urls.notesFile().toString(), QStringLiteral("http://127.0.0.1:99/comics/notes.txt"));
}

TEST(ServerUrls, EnvironmentOverridesTheBuildSetting)
{
    qputenv("VARNOLT_MAKER_URL", "http://127.0.0.1:4321");
    qputenv("VARNOLT_DISTRIBUTOR_URL", "not a url");
    // Both variables are unset straight after standard() reads them, before any expectation runs,
    // so later tests never see them.
    const ServerUrls urls = ServerUrls::standard();
    qunsetenv("VARNOLT_MAKER_URL");
    qunsetenv("VARNOLT_DISTRIBUTOR_URL");
    EXPECT_EQ(urls.makerBase().toString(), QStringLiteral("http://127.0.0.1:4321/"));
    // An override that does not parse is ignored, and the base from the build stays valid.
    EXPECT_TRUE(urls.distributorBase().isValid()); // the build setting stands
    EXPECT_NE(urls.distributorBase().host(), QStringLiteral("not a url"));
}
