/*
 * Checks that utf8Cut returns the longest start of a byte array that fits a byte limit without
 * ending inside a UTF-8 sequence, and that utf8CutLength agrees with it. It also checks that
 * leftCharacters keeps a count of characters, taking a surrogate pair as one. The byte cases run
 * as one parameterized suite, and each row is named by its own field.
 */
#include "core/platform/TextCut.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace varnolt;

namespace {

// One row: cutting text at maxBytes must yield kept. The name becomes the test name, so it must be
// unique and made only of letters, digits or underscores.
struct ByteCut
{
    const char *name;
    QByteArray text;
    qsizetype maxBytes;
    QByteArray kept;
};

// Lets gtest show a failing row by its name instead of dumping its raw bytes.
void PrintTo(const ByteCut &row, std::ostream *os)
{
    *os << row.name;
}

class Utf8Cut : public testing::TestWithParam<ByteCut>
{
};

// For example, in "abcdefghijkl€x" the euro sign takes bytes 13 to 15. A limit of 15 keeps it,
// while 14 or 13 stop after byte 12.
TEST_P(Utf8Cut, KeepsTheLongestStartThatEndsBetweenCharacters)
{
    const ByteCut &row = GetParam();
    EXPECT_EQ(utf8Cut(row.text, row.maxBytes), row.kept);
    EXPECT_EQ(utf8CutLength(row.text, row.maxBytes), row.kept.size());
}

// "€" is three bytes (E2 82 AC), "é" two, "😀" four (F0 9F 98 80).
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Cut,
    testing::Values(
        ByteCut{"ShorterThanTheLimit", "abc", 15, "abc"},
        ByteCut{"ExactlyTheLimit", "abcdefghijklmno", 15, "abcdefghijklmno"},
        ByteCut{"NothingAllowed", "abc", 0, ""},
        ByteCut{"EmptyText", "", 4, ""},
        ByteCut{"ACharacterThatEndsAtTheLimitIsKept", "abcdefghijkl\u20ACx", 15, "abcdefghijkl\u20AC"},
        ByteCut{"ACharacterThatEndsOneOverIsLeftOut", "abcdefghijkl\u20ACx", 14, "abcdefghijkl"},
        ByteCut{"ACharacterThatEndsTwoOverIsLeftOut", "abcdefghijkl\u20ACx", 13, "abcdefghijkl"},
        ByteCut{"ATwoByteCharacterAtTheCut", "abc\u00E9", 4, "abc"},
        ByteCut{"AFourByteCharacterOneByteIn", "ab\U0001F600", 3, "ab"},
        ByteCut{"AFourByteCharacterThreeBytesIn", "ab\U0001F600", 5, "ab"},
        ByteCut{"AFourByteCharacterWhole", "ab\U0001F600c", 6, "ab\U0001F600"},
        ByteCut{"AFirstCharacterLongerThanTheLimit", "\u20AC", 2, ""},
        ByteCut{"NotUtf8AtTheCutIsCutAtTheLimit", "a\x80\x80\x80\x80\x80\x80", 5, "a\x80\x80\x80\x80"},
        ByteCut{"AStrayByteIsNoCharacter", "abc\xFFxyz", 4, "abc\xFF"}),
    [](const testing::TestParamInfo<ByteCut> &info) { return std::string(info.param.name); });

TEST(LeftCharacters, CountsAPairOfUtf16UnitsAsOneCharacterAndNeverPartsIt)
{
    const QString faces = QStringLiteral("ab\U0001F600\U0001F601c");
    EXPECT_EQ(leftCharacters(faces, 3), QStringLiteral("ab\U0001F600"));
    EXPECT_EQ(leftCharacters(faces, 4), QStringLiteral("ab\U0001F600\U0001F601"));
    EXPECT_EQ(leftCharacters(faces, 9), faces);
    // A zero count gives an empty string, which compares equal to a null QString.
    EXPECT_EQ(leftCharacters(faces, 0), QString());
    // Sixty-four characters of a name of pairs alone: all 128 units of the first 64.
    QString pairs;
    for (int i = 0; i < 70; ++i)
        pairs += QStringLiteral("\U0001F600");
    EXPECT_EQ(leftCharacters(pairs, 64).size(), 128);
    // A lone surrogate is a character of its own.
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral("xy");
    EXPECT_EQ(leftCharacters(lone, 2), QString(QChar(0xD83D)) + QStringLiteral("x"));
}

} // namespace
