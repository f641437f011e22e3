#include "core/platform/IsolatedText.h"

#include "support/BidiIsolates.h"

#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

#include <ostream>

using namespace varnolt;

namespace {

// The marks by their Unicode names, as a reader of the rows looks for them.
#define FSI "\u2068"
#define PDI "\u2069"
#define LRI "\u2066"
#define RLI "\u2067"
#define RLO "\u202E"
#define PDF "\u202C"

struct IsolateCase
{
    const char *name;
    QString text;
    QString shown;
};

void PrintTo(const IsolateCase &row, std::ostream *os)
{
    *os << row.name;
}

class Isolated : public testing::TestWithParam<IsolateCase>
{
};

TEST_P(Isolated, SetsTheTextApartUpToItsEnd)
{
    const IsolateCase &row = GetParam();
    EXPECT_EQ(isolated(row.text).toStdString(), row.shown.toStdString());
    EXPECT_EQ(quoted(row.text).toStdString(), (u'\u201C' + row.shown + u'\u201D').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Isolated,
    testing::Values(
        // Nothing in these can turn the sentence around them: they go in as they are.
        IsolateCase{"APlainName", "Comic Favorites", "Comic Favorites"},
        IsolateCase{"APathWithDigitsAndMarks", "/home/r\u00E9ader/2005-03-09 (1).txt", "/home/r\u00E9ader/2005-03-09 (1).txt"},
        IsolateCase{"OtherLeftToRightScripts", "\u03C0 \u65E5\u672C \U0001F600", "\u03C0 \u65E5\u672C \U0001F600"},
        IsolateCase{"ALineBreakAlone", "a\nb", "a\nb"},
        IsolateCase{"ANoBreakSpaceOfNoWidth", "x\uFEFFComics", "x\uFEFFComics"},
        // These can.
        IsolateCase{"HebrewLetters", "\u05E7\u05D5\u05DE\u05D9\u05E7\u05E1.txt", FSI "\u05E7\u05D5\u05DE\u05D9\u05E7\u05E1.txt" PDI},
        IsolateCase{"ArabicLetters", "a \u0643\u062A\u0628", FSI "a \u0643\u062A\u0628" PDI},
        IsolateCase{"ArabicDigits", "list \u0661\u0662", FSI "list \u0661\u0662" PDI},
        IsolateCase{"ARightToLeftLetterOfTwoUnits", "a\U0001E900", FSI "a\U0001E900" PDI},
        IsolateCase{"ALeftToRightMark", "a\u200E", FSI "a\u200E" PDI},
        IsolateCase{"ARightToLeftMark", "a\u200F", FSI "a\u200F" PDI},
        IsolateCase{"AnArabicLetterMark", "a\u061C", FSI "a\u061C" PDI},
        IsolateCase{"AnEmbedding", "a\u202Ab", FSI "a\u202Ab" PDI},
        IsolateCase{"AnOverrideInsideEndsWithTheIsolate", "x" RLO "gnp.txt", FSI "x" RLO "gnp.txt" PDI},
        IsolateCase{"AnEmbeddingLeftOpenEndsWithTheIsolate", RLO "a" PDF PDF "b", FSI RLO "a" PDF PDF "b" PDI},
        IsolateCase{"AStrayPopIsDropped", "ab" PDI RLO "c", FSI "ab" RLO "c" PDI},
        IsolateCase{"APopBeforeItsOpenerIsDropped", PDI LRI "x", FSI LRI "x" PDI PDI},
        IsolateCase{"AnUnmatchedIsolateIsClosed", "a" LRI "b", FSI "a" LRI "b" PDI PDI},
        IsolateCase{"NestedOnesLeftOpenAreAllClosed", RLI LRI RLI "x", FSI RLI LRI RLI "x" PDI PDI PDI PDI},
        IsolateCase{"MatchedIsolatesStayAsTheyAre", "a" RLI "b" PDI "c", FSI "a" RLI "b" PDI "c" PDI},
        IsolateCase{"Empty", "", ""},
        IsolateCase{"OnlyStrayPops", PDI PDI, ""},
        IsolateCase{"OnlyControls", RLO RLI PDI PDI PDF, FSI RLO RLI PDI PDF PDI},
        IsolateCase{"ALineBreakClosesAndOpensAgain", "a" RLO "\nb", FSI "a" RLO PDI "\n" FSI "b" PDI},
        IsolateCase{"AnIsolateOpenAtALineBreakIsClosedThere", RLI "a\r\nb" PDI, FSI RLI "a" PDI PDI "\r\n" FSI "b" PDI},
        IsolateCase{"ParagraphSeparatorsOfEveryKind", RLO "a\u2029b\u001Cc\u0085d",
                    FSI RLO "a" PDI "\u2029" FSI "b" PDI "\u001C" FSI "c" PDI "\u0085" FSI "d" PDI},
        IsolateCase{"ALineSeparatorIsNoParagraphBreak", "a\u2028" RLO "b", FSI "a\u2028" RLO "b" PDI},
        IsolateCase{"ACharacterOfTwoUnits", "\U0001F600" RLO "\U0001F601", FSI "\U0001F600" RLO "\U0001F601" PDI}),
    [](const testing::TestParamInfo<IsolateCase> &info) { return std::string(info.param.name); });

// Whatever a name holds, the sentence around it keeps its words outside every isolate, and the
// name keeps all its characters but stray pops inside: the isolate ends exactly at its end. A
// name that holds nothing that could turn the sentence is not set apart at all.
TEST(Isolated, NoNameReachesTheWordsAroundIt)
{
    const QList<QChar> alphabet = {u'a', QChar(0x05D0), u' ', u'\n', u'\r', QChar(0x2066), QChar(0x2067),
                                   QChar(0x2068), QChar(0x2069), QChar(0x202A), QChar(0x202B),
                                   QChar(0x202D), QChar(0x202E), QChar(0x202C), QChar(0x200F)};
    QRandomGenerator random(20260);
    for (int n = 0; n < 5000; ++n) {
        QString name;
        for (int length = random.bounded(14); length > 0; --length)
            name += alphabet[random.bounded(alphabet.size())];
        const QString sentence = QStringLiteral("The file ") + quoted(name) + QStringLiteral(" was not found.");
        const bool turns = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        EXPECT_EQ(turnsText(name), turns);
        if (!turns) {
            ASSERT_EQ(sentence.toStdString(), (QStringLiteral("The file \u201C") + name + QStringLiteral("\u201D was not found.")).toStdString());
            continue;
        }
        QString breaks; // a name's paragraph breaks are the sentence's
        for (const QChar c : name)
            if (c.direction() == QChar::DirB)
                breaks += c;
        ASSERT_EQ(test::outsideIsolates(sentence),
                  QStringLiteral("The file \u201C") + breaks + QStringLiteral("\u201D was not found."))
            << "a name of the UTF-8 bytes " << qPrintable(name.toUtf8().toHex(' '));
        // Inside, every character of the name but its breaks, in order (the isolates' own marks
        // aside: which pops stay is the table's).
        QString inside;
        const QList<bool> outside = test::outsideIsolatesMask(sentence);
        for (qsizetype i = 0; i < sentence.size(); ++i)
            if (!outside[i])
                inside += sentence[i];
        QString letters = name;
        letters.remove(QChar(0x2069)).remove(u'\n').remove(u'\r');
        inside.remove(QChar(0x2069)).remove(QChar(0x2068));
        letters.remove(QChar(0x2068));
        ASSERT_EQ(inside, letters) << "a name of the UTF-8 bytes " << qPrintable(name.toUtf8().toHex(' '));
    }
}

} // namespace
