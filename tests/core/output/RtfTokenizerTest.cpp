/*
 * Tests the RTF tokenizer layer: RtfModule's free functions for one control word or symbol, for a
 * label up to its end and for skipping a group, plus the font and colour tables that parse their
 * own groups. Each test builds an RtfStream over given bytes, calls one parser and checks the
 * result together with the bytes left unread by rest, so every case pins down exactly how far the
 * parser consumes. The describe helpers number font entries from 1 and colours from 0, following
 * the entry and color accessors.
 */
#include "core/output/rtf/RtfColor.h"
#include "core/output/rtf/RtfFont.h"
#include "core/output/rtf/RtfModule.h"
#include "core/output/rtf/RtfStream.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnolt::test {
namespace {

// What is left of a stream, read byte by byte.
QByteArray rest(RtfStream &stream)
{
    QByteArray bytes;
    // Reads until atEnd, so the result shows exactly where the parser under test stopped,
    // including bytes it put back.
    while (!stream.atEnd())
        bytes += stream.read();
    return bytes;
}

// --- Control words, symbols and hex escapes -----------------------------------------------

struct CommandCase
{
    const char *name;
    QByteArray input; // what follows the backslash
    QByteArray word;
    // An expected 77 means the parser left the seed below untouched.
    qint32 parameter;
    QByteArray rest; // what the next reads return
};

class RtfParseCommand : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(RtfParseCommand, ReadsOneToken)
{
    const CommandCase &c = GetParam();
    RtfStream stream(c.input);
    // Both outputs start with sentinels so a case can tell overwritten from untouched; in every
    // case below the word is replaced, even by an empty one.
    QByteArray word = "stale";
    qint32 parameter = 77; // a control symbol leaves it as it was
    // The stream starts after the backslash: letters go into word with an optional signed number
    // in parameter, and anything else is taken as a single symbol character.
    RtfModule::rtfParseCommand(stream, word, parameter);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(parameter, c.parameter);
    EXPECT_EQ(rest(stream), c.rest);
}

// Bounds that an overflowing parameter saturates to.
constexpr qint32 Max = std::numeric_limits<qint32>::max();
constexpr qint32 Min = std::numeric_limits<qint32>::min();

// Traced: fs24 x gives fs and 24 and consumes one blank; a word without a number gets 1; ' takes
// two characters as hex, so 'e9 gives 233, and a second character that is not hex counts for
// nothing, so '4} gives 4 and still consumes the brace. Digits and minus signs are read as one
// run, and a minus anywhere but first stops the value: fs1-2 gives 1 and fs--5 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Tokens, RtfParseCommand,
    ::testing::Values(
        CommandCase{"BlankDelimiterIsConsumed", "fs24 x", "fs", 24, "x"},
        CommandCase{"OnlyOneBlankIsConsumed", "fs24  x", "fs", 24, " x"},
        CommandCase{"WordWithoutNumberMeansOne", "b\\i", "b", 1, "\\i"},
        CommandCase{"NegativeParameter", "li-120;", "li", -120, ";"},
        CommandCase{"HexEscape", "'e9x", "'", 233, "x"},
        CommandCase{"HexEscapeUpperCase", "'8E", "'", 142, ""},
        CommandCase{"HexEscapeTakesTheBraceAsItsSecondCharacter", "'4}x", "'", 4, "x"},
        CommandCase{"HexEscapeOfNoHexDigits", "'zz", "'", 0, ""},
        CommandCase{"HexEscapeCutByTheEnd", "'", "'", 0, ""},
        CommandCase{"EscapedBrace", "{x", "{", 77, "x"},
        CommandCase{"Destination", "*\\x", "*", 77, "\\x"},
        CommandCase{"Backslash", "\\", "\\", 77, ""},
        CommandCase{"DigitIsASymbol", "9", "9", 77, ""},
        CommandCase{"LoneBackslashAtTheEnd", "", "", 1, ""},
        CommandCase{"WordAtTheEnd", "par", "par", 1, ""},
        CommandCase{"WordAndNumberAtTheEnd", "fs24", "fs", 24, ""},
        // The last byte of the stream is not looked at as part of the run: it goes back.
        CommandCase{"LastDigitGoesBack", "fs2", "fs", 1, "2"},
        CommandCase{"ParameterSaturatesUp", "fs99999999999999999999 x", "fs", Max, "x"},
        CommandCase{"ParameterSaturatesDown", "fs-99999999999999999999 x", "fs", Min, "x"},
        CommandCase{"LargestParameter", "fs2147483647 ", "fs", Max, ""},
        CommandCase{"SmallestParameter", "fs-2147483648 ", "fs", Min, ""},
        CommandCase{"MinusInsideTheRunEndsTheNumber", "fs1-2 x", "fs", 1, "x"},
        CommandCase{"MinusSignAloneIsZero", "fs- x", "fs", 0, "x"},
        CommandCase{"TwoMinusSignsAreZero", "fs--5 x", "fs", 0, "x"},
        CommandCase{"LettersAfterTheNumberGoBack", "fs24abc", "fs", 24, "abc"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RtfParseCommand, LongWordAndRunAreReadWhole)
{
    // 100000 letters then 100000 digits: the word keeps every letter, the number saturates to Max,
    // and the single blank after the run is consumed.
    const QByteArray letters(100000, 'q');
    const QByteArray digits(100000, '9');
    const QByteArray input = letters + digits + " x";
    RtfStream stream(input);
    QByteArray word;
    qint32 parameter = 0;
    RtfModule::rtfParseCommand(stream, word, parameter);
    EXPECT_EQ(word, letters);
    EXPECT_EQ(parameter, Max);
    EXPECT_EQ(rest(stream), "x");
}

// --- Labels and skipped groups ------------------------------------------------------------

TEST(RtfParseLabel, StopsAtSemicolonBackslashOrBrace)
{
    // A label stops at a semicolon, which is consumed, or before a backslash or brace, which stay
    // for the caller; all other bytes, including line ends and bytes above 127, are kept.
    const struct
    {
        QByteArray input;
        QByteArray label;
        QByteArray rest;
    } cases[] = {
        {"Times New Roman;x", "Times New Roman", "x"},
        {"Caf\\'e9 Sans;", "Caf", "\\'e9 Sans;"},
        {"abc{x", "abc", "{x"},
        {"abc}x", "abc", "}x"},
        {"abc", "abc", ""},
        {";x", "", "x"},
        {"a\r\nb;", "a\r\nb", ""},
        {"Caf\xE9;", "Caf\xE9", ""}, // bytes above 127 as they stand
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        RtfStream stream(c.input);
        EXPECT_EQ(RtfModule::rtfParseLabel(stream), c.label);
        EXPECT_EQ(rest(stream), c.rest);
    }
}

TEST(RtfIgnoreGroup, SkipsToTheMatchingBrace)
{
    // The stream starts just inside the group; rtfIgnoreGroup consumes through the matching
    // closing brace, counting nested braces but not escaped ones, braces in hex escapes or \bin
    // data, and stops at the end of the input if no match comes.
    const struct
    {
        QByteArray input; // after the group's opening brace
        QByteArray rest;
    } cases[] = {
        {"plain}after", "after"},
        {"{inner{deeper}}x}after", "after"},
        {"a\\}b\\{c}after", "after"},             // escaped braces do not count
        {"\\'4}x}after", "after"},                // nor a brace inside a hex escape
        {"\\bin3 xyz}after", "after"},            // binary data passed over unread
        {"\\bin3 }}}}after", "after"},            // braces in binary data do not count
        {"\\bin}x}after", "after"},               // \bin without a number: one byte
        {"\\bin-5 }after", "after"},              // a negative count skips nothing
        {"\\bin99999999 }after", ""},             // a count past the end stops there
        {"no end {", ""},
        {"}", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        RtfStream stream(c.input);
        RtfModule::rtfIgnoreGroup(stream);
        EXPECT_EQ(rest(stream), c.rest);
    }
}

// --- Font table ---------------------------------------------------------------------------

QString describe(const RtfFont &fonts)
{
    QString s;
    // Each entry is printed as id/family/charset/name; a missing family prints as empty and a
    // missing character set as -1.
    for (int i = 1; i <= fonts.count(); ++i) {
        const RtfFont::Entry &e = fonts.entry(i);
        s += QStringLiteral("%1/%2/%3/%4|").arg(e.id).arg(e.family).arg(e.charset).arg(e.name);
    }
    return s;
}

TEST(RtfFontParse, ReadsEntriesUpToTheClosingBrace)
{
    // \fnil on its own still records fnil as the family; \fbidi and \fprq1 leave the family at
    // fmodern; and after a hex escape the label kept is the part after it, so Caf\'e9 Sans leaves
    // " Sans".
    const struct
    {
        const char *what;
        QByteArray body; // after "{\fonttbl"
        // complete is whether parse saw the table's closing brace.
        bool complete;
        QString entries;
        QByteArray rest;
    } cases[] = {
        {"two entries",
         "{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fnil Geneva;}}x", true,
         "0/froman/0/Times New Roman|1/fnil/-1/Geneva|", "x"},
        {"a group inside an entry is skipped",
         "{\\f2{\\*\\panose 020b0604020202020204}Arial;}}", true, "2//-1/Arial|", ""},
        {"a hex escape ends the label before it", "{\\f3 Caf\\'e9 Sans;}}", true,
         "3//-1/ Sans|", ""},
        {"entries without braces", "\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil Menlo-Regular;}",
         true, "0/fswiss/0/Helvetica|1/fnil/-1/Menlo-Regular|", ""},
        {"line ends and blanks between entries", "\r\n{\\f0 Arial;}\r\n {\\f1 Courier;} }", true,
         "0//-1/Arial|1//-1/Courier|", ""},
        {"other words are passed over", "{\\f4\\fbidi \\fmodern\\fprq1\\fcharset238 Lucida;}}",
         true, "4/fmodern/238/Lucida|", ""},
        {"words in any letter case", "{\\F5\\FSWISS\\FCHARSET77 Chicago;}}", true,
         "5/fswiss/77/Chicago|", ""},
        {"text before the first entry is dropped", "Junk;{\\f6 Monaco;}}", true,
         "6//-1/Monaco|", ""},
        {"no closing brace", "{\\f0 Arial;}{\\f1 Courier", false,
         "0//-1/Arial|1//-1/Courier|", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfFont fonts;
        RtfStream stream(c.body);
        // parse returns false when the input ends before the closing brace, but keeps the entries
        // read up to then.
        EXPECT_EQ(fonts.parse(stream), c.complete);
        EXPECT_EQ(describe(fonts), c.entries);
        EXPECT_EQ(rest(stream), c.rest);
    }
}

TEST(RtfFontParse, LooksUpFontsAndCharacterSets)
{
    RtfFont fonts;
    RtfStream stream("{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss Arial Narrow;}"
                     "{\\f2\\fnil Obscure;}{\\f3\\fscript Brush;}{\\f4 Nameless;}"
                     "{\\f1\\fmodern Second One;}{\\f5\\fnil system;}}");
    ASSERT_TRUE(fonts.parse(stream));
    // Names match the installed ones without regard to case, but the table's spelling is returned.
    // A font that is not installed falls back by family, swiss to Helvetica and script to Script
    // here; fonts with nil or no family try Geneva, and everything else ends at System.
    const QStringList installed = {QStringLiteral("times new roman"), QStringLiteral("Helvetica"),
                                   QStringLiteral("Script")};
    EXPECT_EQ(fonts.getfont(0, installed), QStringLiteral("Times New Roman")); // stored spelling
    EXPECT_EQ(fonts.getfont(1, installed), QStringLiteral("Helvetica"));       // first \f1 counts
    EXPECT_EQ(fonts.getfont(2, installed), QStringLiteral("System"));          // no Geneva either
    EXPECT_EQ(fonts.getfont(3, installed), QStringLiteral("Script"));
    EXPECT_EQ(fonts.getfont(9, installed), QStringLiteral("System"));
    EXPECT_EQ(fonts.getfont(4, {QStringLiteral("Geneva")}), QStringLiteral("Geneva"));
    EXPECT_EQ(fonts.getfont(0, {}), QStringLiteral("System"));
    // The field's own font is always there, as the last fallback is.
    EXPECT_EQ(fonts.getfont(5, {QStringLiteral("Geneva")}), QStringLiteral("system"));

    // getcharset gives the stored value, -1 for an entry without \fcharset, and 0 for an id not in
    // the table.
    EXPECT_EQ(fonts.getcharset(0), 0);
    EXPECT_EQ(fonts.getcharset(1), -1);
    EXPECT_EQ(fonts.getcharset(9), 0);
    EXPECT_TRUE(fonts.contains(4));
    EXPECT_FALSE(fonts.contains(9));
}

TEST(RtfFontParse, AppendsBehindTheEntriesAlreadyThere)
{
    RtfFont fonts;
    // addfont gives its entry id 1, family fnil and character set 0, and parse adds the table's
    // entries after it instead of clearing.
    fonts.addfont(QStringLiteral("System"));
    RtfStream stream("{\\f7 Monaco;}}");
    ASSERT_TRUE(fonts.parse(stream));
    EXPECT_EQ(describe(fonts), QStringLiteral("1/fnil/0/System|7//-1/Monaco|"));
}

// --- Colour table -------------------------------------------------------------------------

QString describe(const RtfColor &colors)
{
    QString s;
    // Prints color(0) through color(count), so count + 1 values.
    for (int i = 0; i <= colors.count(); ++i) {
        const RgbColor c = colors.color(i);
        s += QStringLiteral("%1,%2,%3|").arg(c.red).arg(c.green).arg(c.blue);
    }
    return s;
}

TEST(RtfColorParse, NumbersColoursAsTheDocumentDoes)
{
    // Each semicolon ends an entry and the closing brace adds one more with the current
    // components. Components that are not given keep their last value, so \red40 after 10,20,30
    // gives 40,20,30, and each is held to 0..255: 300 gives 255 and -4 gives 0.
    const struct
    {
        const char *what;
        QByteArray body; // after "{\colortbl"
        QString entries; // from 0
        QByteArray rest;
    } cases[] = {
        {"the brace adds one more", ";\\red255\\green0\\blue0;}x", "0,0,0|255,0,0|255,0,0|", "x"},
        {"left-out components repeat", ";\\red10\\green20\\blue30;\\red40;}",
         "0,0,0|10,20,30|40,20,30|40,20,30|", ""},
        {"components stay within a byte", ";\\red300\\green-4\\blue99999999999;}",
         "0,0,0|255,0,255|255,0,255|", ""},
        {"text, line ends and groups are passed over",
         "\r\n;{\\*\\x;;}\\red1 junk\\green2\\blue3;}", "0,0,0|1,2,3|1,2,3|", ""},
        {"the stream ends first", ";\\red1\\green2\\blue3;", "0,0,0|1,2,3|", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfColor colors;
        colors.addcolor({9, 9, 9}); // parse starts afresh
        RtfStream stream(c.body);
        // parse returns true even when the stream ends before the brace, as the last case shows.
        EXPECT_TRUE(colors.parse(stream));
        EXPECT_EQ(describe(colors), c.entries);
        EXPECT_EQ(rest(stream), c.rest);
    }
}

TEST(RtfColorParse, ColourZeroAndUnknownNumbersAreBlack)
{
    RtfColor colors;
    RtfStream stream("\\red5;\\green6;}");
    ASSERT_TRUE(colors.parse(stream));
    EXPECT_EQ(colors.color(0), RgbColor({5, 0, 0}));
    // color reads the stored table by position, while getcolor gives black for 0, for negative
    // numbers and for numbers past count, so \cf0 and references out of range come out black.
    EXPECT_EQ(colors.getcolor(0), RgbColor({0, 0, 0}));
    EXPECT_EQ(colors.getcolor(1), RgbColor({5, 6, 0}));
    EXPECT_EQ(colors.getcolor(2), RgbColor({5, 6, 0}));
    EXPECT_EQ(colors.getcolor(3), RgbColor({0, 0, 0}));
    EXPECT_EQ(colors.getcolor(-1), RgbColor({0, 0, 0}));

    // An empty stream gives no entries and a count of 0, and every lookup still gives black.
    RtfColor empty;
    RtfStream nothing("");
    EXPECT_TRUE(empty.parse(nothing));
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.getcolor(0), RgbColor({0, 0, 0}));
    EXPECT_EQ(empty.getcolor(1), RgbColor({0, 0, 0}));
}

} // namespace
} // namespace varnolt::test
