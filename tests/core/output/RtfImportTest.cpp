/*
 * These tests cover RtfState copying, setPlain, setEncoding and decoding of byte and Unicode
 * escapes. They also check RtfEditField as the receiving target of an RTF walk. preProcess empties
 * the field, write holds text in a buffer, and each setState or postProcess flushes the held text
 * as one run in the state that was current. describeRuns renders every run as the bracketed font,
 * size, flags, alignment and colour, followed by its text. The last test exports one field into
 * another and expects an identical result.
 */
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfState.h"
#include "support/RtfRuns.h"

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

// --- RtfState: copy and character sets ----------------------------------------------------

TEST(RtfState, CloneCopiesEveryFieldAndStaysApart)
{
    // Every field is set away from its default so the equality check covers all of them.
    RtfState s;
    s.bold = s.italic = s.underline = s.outline = s.shadow = true;
    s.font = QStringLiteral("Times");
    s.textsize = 9.5;
    s.foregroundcolor = {1, 2, 3};
    s.backgroundcolor = {4, 5, 6};
    s.expanded = -3.0;
    s.encoding = 1282;
    s.capitals = s.smallcapitals = true;
    s.alignment = 4;
    s.nativeencoding = 256;

    RtfState copy = s.clone();
    EXPECT_EQ(copy, s);
    // Changing the copy must leave the original untouched, so clone shares nothing mutable with
    // it.
    copy.bold = false;
    copy.font = QStringLiteral("Courier");
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.font, QStringLiteral("Times"));

    // setPlain also clears both capital flags, but keeps the encoding and the alignment.
    s.setPlain();
    EXPECT_FALSE(s.capitals || s.smallcapitals || s.bold);
    EXPECT_EQ(s.encoding, 1282);
    EXPECT_EQ(s.alignment, 4);
}

TEST(RtfState, SetEncoding)
{
    const struct
    {
        const char *word;
        int parameter;
        int expected; // from a state whose encoding is 42
    } cases[] = {
        {"mac", 1, 0},          {"MAC", 1, 0},          {"ansi", 1, 1280},
        {"pc", 1, 1280},        {"pca", 1, 1280},       {"ansicp", 1251, 1282},
        {"ansicp", 1252, 1280}, {"ansicp", 932, 1056},  {"ansicp", 1361, 1296},
        {"ansicp", 437, 42},    {"ansicp", 850, 42},    {"ansicpg", 1251, 42},
        {"fcharset", 0, 1280},  {"fcharset", 77, 0},    {"fcharset", 136, 2563},
        {"fcharset", 128, 42},  {"fcharset", 204, 42},  {"fcharset", -1, 42},
        {"deflang", 1033, 42},  {"b", 1, 42},
    };
    // Each case starts from encoding 42, so an expected 42 means setEncoding left the encoding
    // alone: for unlisted ansicp pages, the unknown word "ansicpg", unlisted fcharset values and
    // words such as "deflang" and "b". "MAC" shows the word is matched without regard to case.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.parameter));
        RtfState s;
        s.encoding = 42;
        s.setEncoding(c.word, c.parameter);
        EXPECT_EQ(s.encoding, c.expected);
    }
}

TEST(RtfState, DecodesByteEscapes)
{
    const struct
    {
        const char *what;
        int encoding;
        int nativeencoding;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Mac Roman whatever the native set", 0, 1280, "\xE9", QStringLiteral("\u00C8")},
        {"Mac Roman e acute", 0, 0, "\x8E", QStringLiteral("\u00E9")},
        {"Mac Roman euro", 0, 256, "\xDB", QStringLiteral("\u20AC")},
        {"Windows Latin 1 to Mac Roman", 1280, 0, "\xE9", QStringLiteral("\u00E9")},
        {"Windows Latin 1 euro", 1280, 256, "\x80", QStringLiteral("\u20AC")},
        {"a byte Windows Latin 1 leaves out", 1280, 256, "\x81", QStringLiteral("\uFFFD")},
        {"Cyrillic", 1282, 256, "\xC0\xE1", QStringLiteral("\u0410\u0431")},
        {"Cyrillic into Mac Roman", 1282, 0, "\xC0", QStringLiteral("?")},
        {"Central European", 1281, 256, "\xB3", QStringLiteral("\u0142")},
        {"Greek", 1283, 256, "\xE1", QStringLiteral("\u03B1")},
        {"DOS Russian", 1051, 256, "\x80", QStringLiteral("\u0410")},
        {"Shift JIS pair", 1056, 256, "\x82\xA0", QStringLiteral("\u3042")},
        {"Shift JIS lead byte alone", 1056, 256, "\x82", QStringLiteral("\uFFFD")},
        {"Big 5", 2563, 256, "\xA4\xA4", QStringLiteral("\u4E2D")},
        {"Korean", 1058, 256, "\xB0\xA1", QStringLiteral("\uAC00")},
        {"Simplified Chinese", 1057, 256, "\xD6\xD0", QStringLiteral("\u4E2D")},
        {"no converter for the document's set", 9999, 256, "\xE9", QString()},
        {"no converter for the native set", 1280, 9999, "\xE9", QString()},
    };
    // The rules shown by the cases: a byte the document's set leaves out gives U+FFFD, a character
    // the native set cannot hold gives "?", and a missing converter on either side gives an empty
    // string.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfState s;
        s.encoding = c.encoding;
        s.nativeencoding = c.nativeencoding;
        EXPECT_EQ(s.decodeBytes(c.bytes), c.text);
        // A single byte must decode the same through decode(int) as through decodeBytes.
        if (c.bytes.size() == 1) {
            EXPECT_EQ(s.decode(static_cast<unsigned char>(c.bytes[0])), c.text);
        }
    }
    RtfState s;
    // Values outside 0 to 255 are not bytes and give an empty string.
    EXPECT_EQ(s.decode(256), QString());
    EXPECT_EQ(s.decode(-1), QString());
}

TEST(RtfState, DecodesUnicodeEscapes)
{
    const struct
    {
        const char *what;
        int encoding;
        int nativeencoding;
        int code;
        QString text;
    } cases[] = {
        {"as it is under Mac Roman", 0, 0, 0x4E2D, QStringLiteral("\u4E2D")},
        {"euro into Mac Roman", 1280, 0, 8364, QStringLiteral("\u20AC")},
        {"a character Mac Roman lacks", 1280, 0, 0x4E2D, QStringLiteral("?")},
        {"into Unicode", 1280, 256, 0x4E2D, QStringLiteral("\u4E2D")},
        {"no converter", 1280, 9999, 8364, QString()},
        {"negative form", 0, 0, -3, QStringLiteral("\uFFFD")},
        {"negative form above 32767", 0, 0, -1, QString(QChar(0xFFFF))},
        {"first half of a pair stays itself", 0, 0, -10179, QString(QChar(0xD83D))},
        {"beyond the first plane given whole", 1280, 256, 0x1F600, QStringLiteral("\U0001F600")},
        {"outside Unicode", 0, 0, 0x110000, QStringLiteral("\uFFFD")},
        {"far below", 0, 0, -70000, QStringLiteral("\uFFFD")},
    };
    // Negative codes are read as 16-bit values, 65536 + code: -3 gives 65533 (U+FFFD), -1 gives
    // 0xFFFF, and -10179 gives 55357, 0xD83D. -70000 and 0x110000 fall outside that reading and
    // give U+FFFD.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfState s;
        s.encoding = c.encoding;
        s.nativeencoding = c.nativeencoding;
        EXPECT_EQ(s.decodeUnicode(c.code), c.text);
    }
}

// --- RtfEditField as a target -------------------------------------------------------------

RtfState sized(double size)
{
    RtfState s;
    s.textsize = size;
    return s;
}

TEST(RtfEditFieldImport, TextGathersUntilTheNextStateAndTheEnd)
{
    RtfEditField field;
    field.setText(QStringLiteral("old text"));
    // preProcess throws away the field's old text before anything arrives.
    ASSERT_TRUE(field.preProcess());
    EXPECT_EQ(field.text(), QString());

    RtfState a;
    RtfState b;
    b.bold = true;
    b.font = QStringLiteral("Times");
    b.foregroundcolor = {255, 0, 0};
    field.setState(a);
    field.write(u"ab");
    field.write(u"cd");
    EXPECT_EQ(field.text(), QString()); // nothing reaches the field before a flush
    field.setState(b);
    // The second setState flushes "abcd" as one run in state a, so the two writes become a single
    // run.
    EXPECT_EQ(field.text(), QStringLiteral("abcd"));
    field.write(u"e");
    // postProcess flushes "e" in state b.
    EXPECT_TRUE(field.postProcess());
    // Run format: font, size, flags (b for bold), then "a" with the alignment and the colour in
    // hex; the double space shows an empty flag set.
    EXPECT_EQ(describeRuns(field),
              QStringLiteral("[System 12  a1 #000000]abcd[Times 12 b a1 #ff0000]e"));

    // A flush with nothing held changes nothing.
    field.writeBuffer();
    EXPECT_EQ(field.text(), QStringLiteral("abcde"));
}

// Each case sends one state and one character; the expected runs show any positive expansion as
// "+", any negative one as "-", and alignments other than 0 to 3 as 1. Size 10.5 rounds to 11, a
// size of zero or less becomes 1, and a huge size is capped at 1638.
TEST(RtfEditFieldImport, AppliesEachStateAttribute)
{
    const struct
    {
        const char *what;
        RtfState state;
        QString run;
    } cases[] = {
        {"new state", RtfState(), "[System 12  a1 #000000]x"},
        {"extended", [] { RtfState s; s.expanded = 3.0; return s; }(), "[System 12 + a1 #000000]x"},
        {"condensed", [] { RtfState s; s.expanded = -3.0; return s; }(), "[System 12 - a1 #000000]x"},
        {"any widening", [] { RtfState s; s.expanded = 0.25; return s; }(), "[System 12 + a1 #000000]x"},
        {"flags",
         [] {
             RtfState s;
             s.bold = s.italic = s.underline = s.outline = s.shadow = true;
             return s;
         }(),
         "[System 12 biuos a1 #000000]x"},
        {"right", [] { RtfState s; s.alignment = 3; return s; }(), "[System 12  a3 #000000]x"},
        {"default", [] { RtfState s; s.alignment = 0; return s; }(), "[System 12  a0 #000000]x"},
        {"justified as left", [] { RtfState s; s.alignment = 4; return s; }(), "[System 12  a1 #000000]x"},
        {"unknown as left", [] { RtfState s; s.alignment = 7; return s; }(), "[System 12  a1 #000000]x"},
        {"negative as left", [] { RtfState s; s.alignment = -2; return s; }(), "[System 12  a1 #000000]x"},
        {"half points rounded", sized(10.5), "[System 11  a1 #000000]x"},
        {"no size is the smallest", sized(0), "[System 1  a1 #000000]x"},
        {"negative size", sized(-8), "[System 1  a1 #000000]x"},
        {"huge size is the largest", sized(1e12), "[System 1638  a1 #000000]x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfEditField field;
        field.preProcess();
        field.setState(c.state);
        field.write(u"x");
        field.postProcess();
        EXPECT_EQ(describeRuns(field), c.run);
    }
}

TEST(RtfEditFieldImport, CapitalsAndSmallCapitals)
{
    const struct
    {
        const char *what;
        bool capitals;
        bool smallcapitals;
        double size;
        QString text;
        QString runs;
    } cases[] = {
        {"capitals in one piece", true, false, 12, "Ab1 cd", "[System 12  a1 #000000]AB1 CD"},
        {"small capitals", false, true, 12, "Ab1",
         "[System 12  a1 #000000]A[System 10  a1 #000000]B[System 12  a1 #000000]1"},
        {"small capitals win", true, true, 12, "Ab",
         "[System 12  a1 #000000]A[System 10  a1 #000000]B"},
        {"four fifths rounded up: 9", false, true, 9, "a", "[System 8  a1 #000000]A"},
        {"four fifths rounded up: 10", false, true, 10, "a", "[System 8  a1 #000000]A"},
        {"four fifths rounded up: 14", false, true, 14, "a", "[System 12  a1 #000000]A"},
        {"four fifths rounded up: 18", false, true, 18, "a", "[System 15  a1 #000000]A"},
        {"four fifths rounded up: 24", false, true, 24, "a", "[System 20  a1 #000000]A"},
        {"accents", false, true, 12, "\u00E9\u00C9",
         "[System 10  a1 #000000]\u00C9[System 12  a1 #000000]\u00C9"},
        {"a character beyond the first plane", false, true, 12, "\U00010428x",
         "[System 10  a1 #000000]\U00010400X"},
    };
    // Capitals upper-case the text in place within one run. Small capitals upper-case lowercase
    // letters at four fifths of the size, rounded up, and leave other characters at full size:
    // 9×0.8 = 7.2 gives 8, 14 gives 11.2, so 12, 18 gives 14.4, so 15. When both flags are set,
    // small capitals decide.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RtfState s = sized(c.size);
        s.capitals = c.capitals;
        s.smallcapitals = c.smallcapitals;
        RtfEditField field;
        field.preProcess();
        field.setState(s);
        field.write(c.text);
        field.postProcess();
        EXPECT_EQ(describeRuns(field), c.runs);
    }
}

// The export walk and the receiving side are counterparts: a field exported into another
// field gives the same text and styles.
TEST(RtfEditFieldImport, FieldExportedIntoAFieldIsTheSame)
{
    RtfEditField source;
    // Two rich styles differing in spacing and alignment, so most attributes cross the round trip.
    CharStyle bold;
    bold.bold = true;
    CharStyle fancy;
    fancy.font = QStringLiteral("Times");
    fancy.size = 18;
    fancy.italic = fancy.underline = fancy.outline = fancy.shadow = fancy.condense = true;
    fancy.color = {10, 200, 30};
    fancy.alignment = 3;
    CharStyle wide = fancy;
    wide.condense = false;
    wide.extend = true;
    wide.alignment = 2;
    source.append(QStringLiteral("Plain \u00E9 "));
    source.append(QStringLiteral("bold\r"), bold);
    source.append(QStringLiteral("\U0001F600 fancy"), fancy);
    source.append(QStringLiteral(" wide"), wide);

    RtfEditField copy;
    // The copy's earlier text must be replaced, not added to.
    copy.setText(QStringLiteral("replaced"));
    source.exportTo(copy);
    EXPECT_EQ(copy.text(), source.text());
    // Run counts must match as well, so adjacent runs are neither merged nor split differently.
    EXPECT_EQ(copy.runs().size(), source.runs().size());
    EXPECT_EQ(describeRuns(copy), describeRuns(source));
}

} // namespace
} // namespace varnolt::test
