#include "core/mail/SmtpFailure.h"
#include "core/platform/TextCut.h"

#include "support/BidiIsolates.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace varnolt;

namespace {

const QString Cut = QStringLiteral("\u2026 (only its start is shown)");

// A long text by its length and ends, as a failure shows it.
std::string ends(const QString &text)
{
    QString end = text.right(60);
    if (end.front().isLowSurrogate())
        end.remove(0, 1);
    const QString shown = text.size() <= 200 ? text : leftCharacters(text, 60) + QStringLiteral(" [...] ") + end;
    return QStringLiteral("(%1 units): %2").arg(QString::number(text.size()), shown).toStdString();
}

QString isolate(const QString &text)
{
    return u'\u2068' + text + u'\u2069';
}

QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The lines of a multi-line reply, numbered so that a cut shows where it fell.
QString replyLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("554-%1 refused").arg(i);
    return lines.join(u'\n');
}

struct ReplyCase
{
    const char *name;
    QString reply;
    QString shown; // after "The server replied: ", up to the paragraph's end
};

void PrintTo(const ReplyCase &row, std::ostream *os)
{
    *os << row.name;
}

class ShownReply : public testing::TestWithParam<ReplyCase>
{
};

// The server's reply goes into the alert set apart where it could turn the alert's words around,
// and only its start where it is long: a reply of pages would make an alert taller than
// any screen. The cut never parts a character and is marked.
TEST_P(ShownReply, IsSetApartAndCutWhereLong)
{
    const ReplyCase &row = GetParam();
    SmtpFailure failure;
    failure.kind = SmtpFailure::Kind::Rejected;
    failure.server = QStringLiteral("mail.example");
    failure.replyCode = 554;
    failure.reply = row.reply;
    const QStringList paragraphs = failure.message().split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 2) << failure.message().left(300).toStdString();
    const QString expected = QStringLiteral("The server replied: ") + row.shown;
    EXPECT_TRUE(paragraphs[0] == expected) << "shown " << ends(paragraphs[0]) << "\nnot   " << ends(expected);
    EXPECT_EQ(paragraphs[1], QStringLiteral("The message was not sent; you can try again."));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShownReply,
    testing::Values(
        // A reply that can turn nothing around it goes in as it is.
        ReplyCase{"AShortReplyWhole", QStringLiteral("554 5.6.0 Message refused"),
                  QStringLiteral("554 5.6.0 Message refused")},
        ReplyCase{"AnOverrideEndsWithTheReply", QStringLiteral("554 \u202Edesufer"),
                  isolate(QStringLiteral("554 \u202Edesufer"))},
        ReplyCase{"ALineBreakClosesAndOpensTheIsolate", QStringLiteral("554-\u2067a\n554 b"),
                  QStringLiteral("\u2068554-\u2067a\u2069\u2069\n\u2068554 b\u2069")},
        ReplyCase{"TwoThousandCharactersWhole", repeated(QStringLiteral("x"), 2000), repeated(QStringLiteral("x"), 2000)},
        ReplyCase{"ThreeHundredKilobytesCut", QStringLiteral("554 ") + repeated(QStringLiteral("refused "), 37000),
                  (QStringLiteral("554 ") + repeated(QStringLiteral("refused "), 37000)).left(2000) + Cut},
        ReplyCase{"ACutReplySetApart", QStringLiteral("554 \u202E") + repeated(QStringLiteral("refused "), 37000),
                  isolate((QStringLiteral("554 \u202E") + repeated(QStringLiteral("refused "), 37000)).left(2000)) + Cut},
        ReplyCase{"ACutNeverPartsACharacter", repeated(QStringLiteral("\U0001F600"), 2001),
                  repeated(QStringLiteral("\U0001F600"), 2000) + Cut},
        ReplyCase{"TwentyLinesWhole", replyLines(20), replyLines(20)},
        ReplyCase{"MoreLinesCutAfterTwenty", replyLines(400), replyLines(20) + Cut},
        ReplyCase{"MoreLinesSetApartCutAfterTwenty", QStringLiteral("\u05D0") + replyLines(400),
                  isolate(QStringLiteral("\u05D0") + replyLines(20)).replace(u'\n', QStringLiteral("\u2069\n\u2068")) + Cut}),
    [](const testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

// The server's name in the heading is set apart as well; a "%1" in it is its own text, never
// taken for the port's place.
TEST(SmtpFailureHeading, NamesTheServerSetApart)
{
    SmtpFailure failure;
    failure.kind = SmtpFailure::Kind::CouldNotConnect;
    failure.server = QStringLiteral("mail%1\u202Eelpmaxe");
    failure.port = 587;
    EXPECT_EQ(failure.heading(),
              QStringLiteral("The mail server \u201C\u2068mail%1\u202Eelpmaxe\u2069\u201D could not be reached "
                             "on port 587."));
    failure.kind = SmtpFailure::Kind::Rejected;
    EXPECT_EQ(test::outsideIsolates(failure.heading()),
              QStringLiteral("The mail server \u201C\u201D refused the message."));
}

} // namespace
