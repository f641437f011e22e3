/*
 * Tests KeywordFile's plain-text format. parse turns file bytes into keywords. serialize writes
 * keywords as UTF-8 lines. isKeyword decides which texts count as keywords. refusal explains why
 * bytes are not plain text. readChosen reads a user-chosen path or refuses it with a message
 * naming the file. Table-driven cases cover parsing and refusal, real fixture files cover
 * readChosen, and a sparse file one byte past MaxBytes covers the size limit.
 */
#include "core/favorites/KeywordFile.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// name becomes the generated test name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct ParseCase
{
    const char *name;
    QByteArray bytes;
    QStringList expected;
};

class KeywordFileParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(KeywordFileParseTest, KeepsKeywordsAsWrittenAndDropsBlankLines)
{
    EXPECT_EQ(KeywordFile::parse(GetParam().bytes), GetParam().expected);
}

// File order and repeats are kept, and a line holding only blanks is dropped while blanks inside a
// keyword stay. CR, LF and CRLF each end a line, and a last line without an ending still counts. A
// UTF-8 BOM is not kept, and the lone byte 0xE9 is expected to read as é.
INSTANTIATE_TEST_SUITE_P(
    Files, KeywordFileParseTest,
    ::testing::Values(
        ParseCase{"FileOrderRepeatsKept", "Zorro\nArchie\nZorro\n", {"Zorro", "Archie", "Zorro"}},
        ParseCase{"BlankAndEmptyLinesDropped", "\nhulk\n   \n\t\n Hulk \n\n", {"hulk", " Hulk "}},
        ParseCase{"AnyLineEnd", "spawn\r\nHellboy\rconan", {"spawn", "Hellboy", "conan"}},
        ParseCase{"Utf8WithBom", "\xEF\xBB\xBF" "Caf\xC3\xA9\n", {QStringLiteral("Caf\u00e9")}},
        ParseCase{"Latin1", "caf\xe9\n", {QStringLiteral("caf\u00e9")}},
        ParseCase{"NothingButBlanks", "\n \r\n\n", {}},
        ParseCase{"Empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeywordFileTest, WrittenKeywordsReadBackIdentically)
{
    const QStringList keywords = {QStringLiteral(" Batman "), QStringLiteral("X-Men"),
                                  QStringLiteral("Caf\u00e9 \u00c6on"), QStringLiteral("a\tb"),
                                  QStringLiteral("x-men")};
    const QByteArray bytes = KeywordFile::serialize(keywords);
    // One keyword per line, each followed by \n, encoded as UTF-8 (é as C3 A9, Æ as C3 86). There
    // is no sorting and no BOM.
    EXPECT_EQ(bytes, QByteArray(" Batman \nX-Men\nCaf\xC3\xA9 \xC3\x86on\na\tb\nx-men\n"));
    EXPECT_EQ(KeywordFile::parse(bytes), keywords);
    EXPECT_EQ(KeywordFile::serialize({}), QByteArray());
    // Keywords beginning with U+FEFF must survive the round trip, including the first one, which
    // sits where a byte-order mark would be.
    const QStringList marked = {QStringLiteral("\uFEFFBatman"), QStringLiteral("\uFEFFRobin")};
    EXPECT_EQ(KeywordFile::parse(KeywordFile::serialize(marked)), marked);
}

TEST(KeywordFileTest, OnlyTextWithSomethingButBlanksAndNoLineBreakIsAKeyword)
{
    // "#1" counts as a keyword, so a leading # has no special meaning.
    for (const char *keyword : {"Batman", " man", "a b", "#1"})
        EXPECT_TRUE(KeywordFile::isKeyword(QString::fromUtf8(keyword))) << keyword;
    // A tab counts as blank, and any CR or LF rules a text out, even a trailing one.
    for (const char *notKeyword : {"", " ", "  \t ", "Bat\nman", "Bat\rman", "x\n"})
        EXPECT_FALSE(KeywordFile::isKeyword(QString::fromUtf8(notKeyword))) << notKeyword;
}

struct RefusalCase
{
    const char *name;
    QByteArray bytes;
    bool refused;
};

class KeywordFileRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(KeywordFileRefusalTest, RefusesWhatIsNoPlainText)
{
    // An empty result means the bytes are accepted; otherwise the text quotes the given name in
    // curly quotes.
    const QString why = KeywordFile::refusal(GetParam().bytes, QStringLiteral("Pick.dat"));
    EXPECT_EQ(!why.isEmpty(), GetParam().refused) << why.toStdString();
    if (GetParam().refused) {
        EXPECT_TRUE(why.contains(QStringLiteral("\u201CPick.dat\u201D"))) << why.toStdString();
    }
}

// Tab, CRLF and form feed are allowed, as is printable Latin-1. NUL, other control bytes and 0x85
// are refused, and so is an RTF header, even after a BOM and a blank line, or a PNG signature.
INSTANTIATE_TEST_SUITE_P(
    Bytes, KeywordFileRefusalTest,
    ::testing::Values(
        RefusalCase{"PlainText", "Batman\nX-Men\n", false},
        RefusalCase{"Empty", "", false},
        RefusalCase{"TabsCrLfAndPageBreak", "a\tb\r\nc\f\n", false},
        RefusalCase{"Utf8", "Caf\xC3\xA9\n", false},
        RefusalCase{"PrintableLatin1", "Caf\xe9 \xc6on\n", false},
        RefusalCase{"NulByte", QByteArray("Batman\0X-Men\n", 13), true},
        RefusalCase{"ControlCharacter", "Batman\x01\n", true},
        RefusalCase{"Latin1ControlRange", "Bat\x85man\n", true},
        RefusalCase{"Rtf", "{\\rtf1\\ansi Batman\\par}", true},
        RefusalCase{"RtfAfterBomAndBlanks", "\xEF\xBB\xBF \n{\\rtf1 x}", true},
        RefusalCase{"PngHeader", "\x89PNG\r\n\x1a\n", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeywordFileTest, ChosenFilesAreReadOrRefusedByName)
{
    test::TempHome home;
    QStringList keywords = {QStringLiteral("untouched")};
    QString error;

    // A real binary file, a real RTF document, a missing file and a folder.
    const QString binary = QStringLiteral(VARNOLT_SOURCE_DIR "/resources/pictures/IconImage.png");
    ASSERT_TRUE(QFileInfo::exists(binary));
    const struct
    {
        QString path;
        QString named;
    } refused[] = {
        {binary, QStringLiteral("\u201CIconImage.png\u201D")},
        {test::dataFile(QStringLiteral("favorites/pull-list.rtf")),
         QStringLiteral("\u201Cpull-list.rtf\u201D")},
        {home.root() + QStringLiteral("/gone"), QStringLiteral("\u201Cgone\u201D")},
        {home.root(), QString()},
    };
    // On every refusal the error must be set and the caller's list left as it was. For the folder,
    // named is empty, so only a non-empty error is really checked.
    for (const auto &c : refused) {
        error.clear();
        EXPECT_FALSE(KeywordFile::readChosen(c.path, &keywords, &error)) << c.path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        EXPECT_EQ(keywords, QStringList({QStringLiteral("untouched")}));
    }

    // The Latin-1 fixture with CRLF line ends is read and decoded.
    ASSERT_TRUE(KeywordFile::readChosen(test::dataFile(QStringLiteral("favorites/latin1-crlf.txt")),
                                        &keywords, &error));
    EXPECT_EQ(keywords, QStringList({QStringLiteral("Batman"), QStringLiteral("Caf\u00e9 Noir"),
                                     QStringLiteral("X-Men")}));
}

TEST(KeywordFileTest, OversizedFileIsRefusedWithoutReadingIt)
{
    test::TempHome home;
    // A relative name passed to home.write comes back as the full path.
    const QString path = home.write(QStringLiteral("huge"), QByteArray());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // One byte past MaxBytes is the smallest size that must be refused as too large.
    ASSERT_TRUE(file.resize(KeywordFile::MaxBytes + 1)); // sparse: no disk used
    file.close();
    QStringList keywords;
    QString error;
    EXPECT_FALSE(KeywordFile::readChosen(path, &keywords, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
}

} // namespace
