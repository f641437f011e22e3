/*
 * Tests MailMessage::toBytes and the MimeEncoding encoders it is built from: quoted-printable
 * lines and bodies, subject text and display names. toBytes writes a fixed order of headers, each
 * line ending in CR LF and none longer than 998 octets, followed by a quoted-printable UTF-8 body.
 * A fixed date makes byte-exact expectations possible. decodedHeader reverses folding and encoded
 * words, and test::readMessageWithPython checks that a message full of non-ASCII text is read back
 * unchanged and without defects.
 */
#include "core/mail/MailMessage.h"
#include "core/mail/MimeEncoding.h"

#include "support/QtPrinters.h"
#include "support/SmtpTestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// A fixed moment at UTC+2, so the Date header is byte-exact: "Wed, 05 May 2004 18:30:07 +0200".
const QDateTime WednesdayEvening(QDate(2004, 5, 5), QTime(18, 30, 7), QTimeZone(2 * 3600));

struct QpCase
{
    const char *name;
    QByteArray line;
    QByteArray encoded;
};

class QuotedPrintable : public testing::TestWithParam<QpCase>
{
};

TEST_P(QuotedPrintable, EncodesOneLine)
{
    EXPECT_EQ(MimeEncoding::quotedPrintableLine(GetParam().line), GetParam().encoded);
}

// "=" and non-ASCII bytes become =XX, while inner blanks and tabs and a leading dot stay as they
// are. A blank or tab at the end of a line is encoded. With 80 x's, 75 go on the first line with
// "=", making 76. With 74 x's, adding "=C3" would make 77, so the soft break comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotedPrintable,
    testing::Values(
        QpCase{"PlainAscii", "Batman #600, $2.99", "Batman #600, $2.99"},
        QpCase{"EqualsSign", "a=b", "a=3Db"},
        QpCase{"Utf8", "Zo\xC3\xAB", "Zo=C3=AB"},
        QpCase{"TrailingBlank", "end ", "end=20"},
        QpCase{"TrailingTab", "end\t", "end=09"},
        QpCase{"InnerBlanksStay", "a b\tc", "a b\tc"},
        QpCase{"LeadingDotStays", ".Hack", ".Hack"},
        QpCase{"SoftBreakAt76", QByteArray(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x')},
        // A triple never splits: the break comes before "=C3" when it would not fit.
        QpCase{"TripleNotSplit", QByteArray(74, 'x') + "\xC3\xAB",
               QByteArray(74, 'x') + "=\r\n=C3=AB"}),
    [](const testing::TestParamInfo<QpCase> &info) { return std::string(info.param.name); });

TEST(QuotedPrintableBody, EveryLineEndBecomesCrLf)
{
    // CR, LF and CR LF each become CR LF, and the last line gets one too.
    EXPECT_EQ(MimeEncoding::quotedPrintableBody(QStringLiteral("a\rb\nc\r\nd")),
              QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    // "a\r\r" gives two lines, the second empty, while an empty text gives no bytes at all.
    EXPECT_EQ(MimeEncoding::quotedPrintableBody(QStringLiteral("a\r\r")), QByteArray("a\r\n\r\n"));
    EXPECT_EQ(MimeEncoding::quotedPrintableBody(QString()), QByteArray());
}

struct HeaderCase
{
    const char *name;
    QString text;
    QByteArray encoded;
};

class HeaderText : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderText, EncodesTheSubject)
{
    // 9 is passed as the width already used on the header's first line.
    EXPECT_EQ(MimeEncoding::headerText(GetParam().text, 9), GetParam().encoded);
}

// ASCII text passes as it stands, and any non-ASCII text becomes one base64 word. CR LF becomes
// two blanks, so no new header line can start. Text that starts like an encoded word is encoded
// itself. In the folded row, 9 plus 65 characters fit on the first line, but " gggggggggg" would
// make 85, so the fold comes before it.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderText,
    testing::Values(
        HeaderCase{"Ascii", "Zoe's Pull List For 05-05-2004...", "Zoe's Pull List For 05-05-2004..."},
        HeaderCase{"NonAscii", QStringLiteral("Zo\u00eb"), "=?UTF-8?B?Wm/Dqw==?="},
        HeaderCase{"LineBreakCannotStartAHeader", "Hi\r\nBcc: x@evil.test", "Hi  Bcc: x@evil.test"},
        HeaderCase{"LooksLikeAnEncodedWord", "=?x?", "=?UTF-8?B?PT94Pw==?="},
        // U+FEFF (EF BB BF) is a character of the subject wherever it stands.
        HeaderCase{"NoBreakSpaceOfNoWidthWithin", QStringLiteral("Zo\uFEFFe"), "=?UTF-8?B?Wm/vu79l?="},
        HeaderCase{"NoBreakSpaceOfNoWidthFirst", QStringLiteral("\uFEFFZoe"), "=?UTF-8?B?77u/Wm9l?="},
        HeaderCase{"FoldedAtBlanks",
                   "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff gggggggggg",
                   "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff\r\n gggggggggg"}),
    [](const testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(DisplayName, AtomsQuotedStringsAndEncodedWords)
{
    // A plain name passes as atoms. A comma or quote turns it into a quoted string with backslash
    // escapes, and non-ASCII text into an encoded word.
    EXPECT_EQ(MimeEncoding::displayName(QStringLiteral("Zoe Smith")), QByteArray("Zoe Smith"));
    EXPECT_EQ(MimeEncoding::displayName(QStringLiteral("Smith, Zoe \"Z\"")),
              QByteArray("\"Smith, Zoe \\\"Z\\\"\""));
    EXPECT_EQ(MimeEncoding::displayName(QStringLiteral("Zo\u00eb")), QByteArray("=?UTF-8?B?Wm/Dqw==?="));
}

TEST(MailMessage, AsciiMessageInFull)
{
    MailMessage message;
    message.fromName = QStringLiteral("Zoe Smith");
    message.fromAddress = QStringLiteral("zoe@example.org");
    message.to = QStringLiteral("shop@comics.example");
    message.subject = QStringLiteral("Zoe's Pull List For 05-05-2004...");
    message.body = QStringLiteral("Batman #600, $2.99\r.Hack Legend, $3.50\r\r1 of 2 titles");
    // The headers come in this order with CR LF ends. Each CR of the body becomes a line end, and
    // ".Hack" keeps its single leading dot in the message bytes.
    EXPECT_EQ(message.toBytes(WednesdayEvening, "<1@example.org>"),
              QByteArray("Date: Wed, 05 May 2004 18:30:07 +0200\r\n"
                         "From: Zoe Smith <zoe@example.org>\r\n"
                         "To: shop@comics.example\r\n"
                         "Subject: Zoe's Pull List For 05-05-2004...\r\n"
                         "Message-ID: <1@example.org>\r\n"
                         "MIME-Version: 1.0\r\n"
                         "Content-Type: text/plain; charset=UTF-8\r\n"
                         "Content-Transfer-Encoding: quoted-printable\r\n"
                         "\r\n"
                         "Batman #600, $2.99\r\n"
                         ".Hack Legend, $3.50\r\n"
                         "\r\n"
                         "1 of 2 titles\r\n"));
}

// The header's text back from its lines: unfolded, encoded words decoded (the blanks between
// two encoded words are no text).
QString decodedHeader(const QByteArray &message, const QByteArray &name)
{
    // The CR LF in the search pattern anchors the name to the start of a line, so a header's name
    // inside another header's value is not matched.
    const qsizetype start = message.indexOf("\r\n" + name + ": ");
    if (start < 0)
        return {};
    qsizetype end = start + 2;
    // Moves end past each continuation line starting with a blank or tab, stopping at the CR LF
    // that ends the header.
    while ((end = message.indexOf("\r\n", end + 1)) >= 0 && (message[end + 2] == ' ' || message[end + 2] == '\t')) {
    }
    // The 4 covers the CR LF before the name and the ": " after it.
    QByteArray value = message.mid(start + 4 + name.size(), end - start - 4 - name.size());
    value.replace("\r\n", "");
    QByteArray text;
    bool lastWasWord = false;
    // After unfolding, neighbouring encoded words join with no blank between them, and any other
    // token is preceded by one blank unless it is the first.
    for (const QByteArray &token : value.split(' ')) {
        if (token.startsWith("=?UTF-8?B?") && token.endsWith("?=")) {
            text += QByteArray::fromBase64(token.mid(10, token.size() - 12));
            lastWasWord = true;
        } else {
            if (!text.isEmpty() && !lastWasWord)
                text += ' ';
            text += token;
            lastWasWord = false;
        }
    }
    return QString::fromUtf8(text);
}

TEST(MailMessage, NoHeaderLineIsLongerThanAMailServerTakes)
{
    // A 1200-character word, a 990-character word and a long URL, each too long for one line with
    // no blank to fold at, together with a 1000-character name.
    for (const QString &word : {QString(1200, u'x'), QString(990, u'y'), QStringLiteral("https://example.org/") + QString(2000, u'z')}) {
        MailMessage message;
        message.fromName = QStringLiteral("Zoe ") + QString(1000, u'q');
        message.fromAddress = QStringLiteral("zoe@example.org");
        message.to = QStringLiteral("shop@comics.example");
        message.subject = QStringLiteral("Zoe's Pull List ") + word + QStringLiteral(" For 05-05-2004...");
        const QByteArray bytes = message.toBytes(WednesdayEvening, "<1@example.org>");
        const QByteArray header = bytes.left(bytes.indexOf("\r\n\r\n") + 2);
        for (const QByteArray &line : header.split('\n'))
            EXPECT_LE(line.size(), 998 + 1) << line.left(40).constData() << "... of " << line.size() << " octets";
        // However it is split, the subject decodes back to the original text.
        EXPECT_EQ(decodedHeader(bytes, "Subject"), message.subject);
    }
}

TEST(MailMessage, EmptyNameGivesABareAddressAndIdsAreUnique)
{
    MailMessage message;
    message.fromAddress = QStringLiteral("zoe@example.org");
    message.to = QStringLiteral("shop@comics.example");
    // With no name, From carries only the angle-bracketed address.
    EXPECT_TRUE(message.toBytes(WednesdayEvening, "<1@x>").contains("\r\nFrom: <zoe@example.org>\r\n"));
    const QByteArray a = MailMessage::newMessageId("example.org");
    EXPECT_TRUE(a.startsWith('<') && a.endsWith("@example.org>")) << a.constData();
    // Two IDs made for the same domain differ.
    EXPECT_NE(a, MailMessage::newMessageId("example.org"));
}

// Python's e-mail package reads back exactly what the user wrote, whatever the script.
TEST(MailMessage, AnIndependentReaderSeesTheTextsUnchanged)
{
    MailMessage message;
    message.fromName = QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m, Esq.");
    message.fromAddress = QStringLiteral("zoe@example.org");
    message.to = QStringLiteral("laden@b\u00fccher.de");
    message.subject = QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m's Pull List For 05-05-2004... "
                                     "\u65e5\u672c\u8a9e \U0001F9B8 and a long tail to fold it");
    message.body = QStringLiteral("Astro City: L\u00e9gende, $2.99\r.Hack // Legend\r.\r..\r"
                                  "a = b \rline with trailing blank \r")
                   + QString(120, u'\u00e9') + QStringLiteral("\r\rTotal: 3 titles, $8.97.");
    const QByteArray bytes = message.toBytes(WednesdayEvening, "<42@example.org>");

    // Every line, with its CR, fits in 79 octets, and every byte lies between 1 and 126, so the
    // message is 7-bit text.
    for (const QByteArray &line : bytes.split('\n')) {
        EXPECT_LE(line.size(), 79) << line.constData();
        for (char c : line)
            ASSERT_TRUE(c > 0 && c < 127) << "8-bit byte in " << line.constData();
    }
    EXPECT_FALSE(bytes.contains("\n\n")) << "bare line feed";

    QString error;
    const QJsonObject read = test::readMessageWithPython(bytes, &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();
    EXPECT_EQ(read[QStringLiteral("defects")].toArray().size(), 0) << QJsonDocument(read).toJson().constData();
    EXPECT_EQ(read[QStringLiteral("from_name")].toString(), message.fromName);
    EXPECT_EQ(read[QStringLiteral("from_address")].toString(), message.fromAddress);
    // The recipient comes back in ASCII because toBytes writes its domain in IDNA form.
    EXPECT_EQ(read[QStringLiteral("to")].toArray().first().toString(), QStringLiteral("laden@xn--bcher-kva.de"));
    EXPECT_EQ(read[QStringLiteral("subject")].toString(), message.subject);
    EXPECT_EQ(read[QStringLiteral("date")].toString(), QStringLiteral("Wed, 05 May 2004 18:30:07 +0200"));
    EXPECT_EQ(read[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    // Every carriage return of the window's text is a line end on the wire.
    QString expectedBody = message.body;
    expectedBody.replace(u'\r', QStringLiteral("\r\n"));
    EXPECT_EQ(read[QStringLiteral("body")].toString(), expectedBody + QStringLiteral("\r\n"));
}

} // namespace
