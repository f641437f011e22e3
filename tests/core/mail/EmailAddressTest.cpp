/*
 * Tests EmailAddress's text helpers and SmtpServer's reading of the server setting. In the table,
 * isSingleAddress accepts text with one "@" even when its parts look odd, and refuses text that
 * holds no address, several addresses, or characters that could end a header or command.
 * removeBlanks, toWire and domainOf shape an address for the SMTP envelope. SmtpServer::parse
 * turns a "host[:port]" setting into the host bytes, the port and a loopback flag, and url()
 * builds these back into an smtp URL.
 */
#include "core/mail/EmailAddress.h"
#include "core/mail/SmtpServer.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// The text to judge, and the expected result of isSingleAddress for it.
struct AddressCase
{
    const char *name;
    QString text;
    bool single;
};

class SingleAddress : public testing::TestWithParam<AddressCase>
{
};

TEST_P(SingleAddress, IsOneAddressOrNot)
{
    EXPECT_EQ(EmailAddress::isSingleAddress(GetParam().text), GetParam().single);
}

// Accepted rows need only one "@", with any local part, dots or domain. Each refused row holds no
// "@", a second "@", a comma or semicolon, angle brackets, a quote, a line break (LF, CR or
// U+2028), a tab, a NUL or a blank.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleAddress,
    testing::Values(
        AddressCase{"Plain", "shop@example.com", true},
        AddressCase{"DotsAndPlus", "pull.list+wed@mail.example.co.uk", true},
        AddressCase{"InternationalDomain", QStringLiteral("laden@b\u00fccher.de"), true},
        // The server judges the rest: a local host, odd dots, other characters.
        AddressCase{"DotOnlyBeforeAt", "first.last@localhost", true},
        AddressCase{"JustAtAndDot", ".@", true},
        AddressCase{"EmptyLocalPart", "@example.com", true},
        AddressCase{"DoubleDot", "a@example..com", true},
        AddressCase{"NonAsciiLocalPart", QStringLiteral("j\u00fcrgen@example.com"), true},
        AddressCase{"CommentAndApostrophe", "o'brien(shop)@example.com", true},
        // No address, or more than one, or a way into another header or command.
        AddressCase{"Empty", "", false},
        AddressCase{"NoAt", "shop.example.com", false},
        AddressCase{"TwoAts", "a@b@example.com", false},
        AddressCase{"CommaList", "a@example.com,b@example.com", false},
        AddressCase{"Semicolon", "a@example.com;b@example.com", false},
        AddressCase{"AngleBrackets", "Shop<a@example.com>", false},
        AddressCase{"QuoteCharacter", "\"a\"@example.com", false},
        AddressCase{"LineFeedInjection", "a@example.com\nBcc: x@evil.test", false},
        AddressCase{"CarriageReturn", "a@example.com\r", false},
        AddressCase{"UnicodeLineSeparator", QStringLiteral("a@example.com\u2028x"), false},
        AddressCase{"Tab", "a\t@example.com", false},
        AddressCase{"Nul", QString(QStringLiteral("a@example.com")).append(QChar(0)).append(u'x'), false},
        AddressCase{"Blank", "a b@example.com", false}),
    [](const testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

TEST(EmailAddressText, BlanksGoEverywhereAndTheDomainTravelsInAscii)
{
    // Blanks are removed anywhere in the text, not only at its ends.
    EXPECT_EQ(EmailAddress::removeBlanks(QStringLiteral("  shop @ exa mple.com ")),
              QStringLiteral("shop@example.com"));
    // A non-ASCII domain goes out in its IDNA ASCII form: "bücher.de" becomes "xn--bcher-kva.de".
    EXPECT_EQ(EmailAddress::toWire(QStringLiteral("laden@b\u00fccher.de")),
              QByteArray("laden@xn--bcher-kva.de"));
    // A non-ASCII local part is sent as UTF-8 bytes (ü as C3 BC), and the domain "localhost"
    // passes unchanged.
    EXPECT_EQ(EmailAddress::toWire(QStringLiteral("j\u00fcrgen@localhost")), QByteArray("j\xc3\xbcrgen@localhost"));
    // domainOf returns the domain in lower case.
    EXPECT_EQ(EmailAddress::domainOf(QStringLiteral("me@Example.com")), QByteArray("example.com"));
}

// valid says whether parse returns a server; host, port and loopback are checked only when it
// does, so refused rows leave them empty or zero.
struct ServerCase
{
    const char *name;
    QString setting;
    bool valid;
    // The host as bytes ready for the URL: international names in IDNA form, short IPv4 written
    // out in full, and IPv6 without brackets in its short form.
    QByteArray host;
    int port;
    bool loopback;
};

class ServerSetting : public testing::TestWithParam<ServerCase>
{
};

TEST_P(ServerSetting, ParsesHostAndPort)
{
    const ServerCase &c = GetParam();
    const std::optional<SmtpServer> server = SmtpServer::parse(c.setting);
    ASSERT_EQ(server.has_value(), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(server->host, c.host);
    EXPECT_EQ(server->port, c.port);
    EXPECT_EQ(server->isLoopback(), c.loopback);
}

// With no port, 25 is used; a port must be a number from 1 to 65535. Blanks around the setting are
// trimmed. 127.x.y.z, "localhost" and ::1 count as loopback, and "127.1" expands to 127.0.0.1. A
// scheme, path, "@", inner blank, query, unclosed bracket, zone suffix or control character makes
// the setting invalid.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerSetting,
    testing::Values(
        ServerCase{"HostIsPort25", "smtp.example.com", true, "smtp.example.com", 25, false},
        ServerCase{"HostAndPort", "smtp.example.com:587", true, "smtp.example.com", 587, false},
        ServerCase{"BlanksAround", "  mail.shop.test:2525 ", true, "mail.shop.test", 2525, false},
        ServerCase{"Ipv4Loopback", "127.0.0.1:1025", true, "127.0.0.1", 1025, true},
        ServerCase{"OtherLoopback", "127.1.2.3", true, "127.1.2.3", 25, true},
        ServerCase{"Localhost", "localhost:25", true, "localhost", 25, true},
        // Numbers alone are an IPv4 address in short form, as the URL reads them.
        ServerCase{"ShortIpv4", "127.1:2525", true, "127.0.0.1", 2525, true},
        ServerCase{"Ipv6Bracketed", "[::1]:2525", true, "::1", 2525, true},
        ServerCase{"Ipv6Bare", "::1", true, "::1", 25, true},
        ServerCase{"Ipv6Remote", "[2001:db8::25]", true, "2001:db8::25", 25, false},
        ServerCase{"InternationalName", QStringLiteral("mail.b\u00fccher.de"), true,
                   "mail.xn--bcher-kva.de", 25, false},
        ServerCase{"PortZero", "smtp.example.com:0", false, "", 0, false},
        ServerCase{"PortTooLarge", "smtp.example.com:65536", false, "", 0, false},
        ServerCase{"PortNotNumber", "smtp.example.com:smtp", false, "", 0, false},
        ServerCase{"EmptyPort", "smtp.example.com:", false, "", 0, false},
        ServerCase{"UrlInstead", "smtp://smtp.example.com", false, "", 0, false},
        ServerCase{"PathInjection", "smtp.example.com/evil", false, "", 0, false},
        ServerCase{"AccountInHost", "me@smtp.example.com", false, "", 0, false},
        ServerCase{"BlankInside", "smtp example.com", false, "", 0, false},
        ServerCase{"QueryInjection", "smtp.example.com:25?x", false, "", 0, false},
        ServerCase{"UnclosedBracket", "[::1:25", false, "", 0, false},
        ServerCase{"Ipv6Scope", "[fe80::1%eth0]:25", false, "", 0, false},
        // The address is written back in its one form.
        ServerCase{"Ipv6LongForm", "[0:0:0:0:0:0:0:1]:2525", true, "::1", 2525, true},
        // Control characters and blanks after an address would go into the server's URL.
        ServerCase{"Ipv6ThenTab", QStringLiteral("[::1\t]:25"), false, "", 0, false},
        ServerCase{"Ipv6ThenLineBreak", QStringLiteral("[::1\r\nRCPT TO:<x@y>]:25"), false, "", 0, false},
        ServerCase{"Ipv6ThenVerticalTab", QStringLiteral("[2001:db8::25 \v]"), false, "", 0, false},
        ServerCase{"Ipv6BareThenControl", QStringLiteral("::1\u001F"), false, "", 0, false}),
    [](const testing::TestParamInfo<ServerCase> &info) { return std::string(info.param.name); });

// url() writes the port even when it is 25, brackets an IPv6 host again, and puts the greeting
// name after the slash.
TEST(SmtpServerUrl, CarriesHostPortAndGreetingName)
{
    EXPECT_EQ(SmtpServer::parse(QStringLiteral("smtp.example.com"))->url("desk"),
              QByteArray("smtp://smtp.example.com:25/desk"));
    EXPECT_EQ(SmtpServer::parse(QStringLiteral("[::1]:2525"))->url("desk"),
              QByteArray("smtp://[::1]:2525/desk"));
}

} // namespace
