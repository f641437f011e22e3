/*
 * Tests NameCase, the title casing used for release titles. Parameterised suites check worked
 * examples, edge cases and title-case choices on whole titles. One test calls each word rule
 * alone. Property tests compare NameCase::NameCase with test::casedWordByWord on random and
 * enumerated titles, so a whole-title pass must agree with casing each word on its own.
 */
#include "core/releases/NameCase.h"

#include "support/NameCaseReference.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace varnolt;

namespace {

struct Case
{
    const char *name;
    // UTF-16 literals let cases carry non-ASCII letters without an encoding step.
    const char16_t *in;
    const char16_t *out;
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class NameCaseTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(NameCaseTable, GivesTheExpectedTitle)
{
    const Case &c = GetParam();
    EXPECT_EQ(NameCase::NameCase(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

// The name generator turns each case's name into the test's name, so names must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NameCaseTable,
    ::testing::Values(Case{"hyphenated", u"AMAZING SPIDER-MAN #5", u"Amazing Spider-Man #5"},
                      Case{"x_men", u"X-MEN", u"X-Men"},
                      Case{"mac_prefix", u"MACHINE MAN", u"MacHine Man"},
                      Case{"van_prefix", u"VANGUARD", u"VanGuard"},
                      Case{"particle_de", u"NIGHT DE LUXE", u"Night de Luxe"},
                      Case{"possessive", u"MARVEL'S FINEST", u"Marvel'S Finest"},
                      Case{"two_apostrophes", u"ROCK'N'ROLL", u"Rock'N'Roll"},
                      Case{"leading_o", u"O'LANTERN", u"O'Lantern"}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, NameCaseTable,
    ::testing::Values(
        Case{"empty", u"", u""},
        Case{"blanks_only", u"   ", u""},
        Case{"inner_double_blank_kept", u"BAT  MAN", u"Bat  Man"},
        Case{"outer_blanks_trimmed", u"  BAT MAN  ", u"Bat Man"},
        Case{"lone_hyphen", u"A - B", u"A - B"},
        Case{"double_hyphen", u"X--MEN", u"X--Men"},
        Case{"trailing_hyphen", u"X-", u"X-"},
        Case{"leading_hyphen", u"-MEN", u"-Men"},
        Case{"apostrophe_last", u"DOGS'", u"Dogs'"},
        Case{"adjacent_apostrophes", u"ROCK''NROLL", u"Rock''nroll"},
        Case{"leading_apostrophe", u"'TIS", u"'tis"},
        Case{"de_in_hyphenated", u"DE-LUXE", u"de-Luxe"},
        Case{"dean_and_del_untouched", u"DEAN DEL", u"Dean Del"},
        Case{"bare_prefixes", u"MAC MC VAN", u"Mac Mc Van"},
        Case{"mac_twice", u"MACMAC", u"MacMac"},
        Case{"mc_prefix", u"MCGUFFIN", u"McGuffin"},
        Case{"vanilla", u"VANILLA", u"VanIlla"},
        Case{"already_name_case", u"Amazing Spider-Man #5", u"Amazing Spider-Man #5"},
        Case{"mixed_case_input", u"bAtMaN", u"Batman"}),
    [](const auto &info) { return std::string(info.param.name); });

// Our title case: which characters start a new word. Apostrophes do not, so the rules above
// alone decide what follows them.
INSTANTIATE_TEST_SUITE_P(
    TitleCaseChoices, NameCaseTable,
    ::testing::Values(Case{"full_stops", u"T.M.N.T.", u"T.M.N.T."},
                      Case{"bracket", u"(THE END)", u"(The End)"},
                      Case{"slash", u"BATMAN/SUPERMAN", u"Batman/Superman"},
                      Case{"digit_then_letters", u"3RD PRINTING", u"3rd Printing"},
                      Case{"hash_number", u"#1", u"#1"},
                      Case{"mac_with_apostrophe", u"MACDONALD'S", u"MacDonald's"},
                      Case{"latin1_letters", u"\u00C9LODIE CAF\u00C9", u"\u00C9lodie Caf\u00E9"}),
    [](const auto &info) { return std::string(info.param.name); });

// cap_Mac upper-cases the letter after the prefix ("MACHINE" becomes "MacHine") and leaves a bare
// "Man" alone. lower_de changes only the whole word "De", not "Dean".
TEST(NameCaseWordRules, EachRuleAlone)
{
    EXPECT_EQ(NameCase::Apostrophe(QStringLiteral("marvel's")), QStringLiteral("Marvel'S"));
    EXPECT_EQ(NameCase::Apostrophe(QStringLiteral("batman")), QStringLiteral("batman"));
    EXPECT_EQ(NameCase::cap_Mac(QStringLiteral("MACHINE")), QStringLiteral("MacHine"));
    EXPECT_EQ(NameCase::cap_Mac(QStringLiteral("Man")), QStringLiteral("Man"));
    EXPECT_EQ(NameCase::cap_Mc(QStringLiteral("mcguffin")), QStringLiteral("McGuffin"));
    EXPECT_EQ(NameCase::cap_Van(QStringLiteral("vanilla")), QStringLiteral("VanIlla"));
    EXPECT_EQ(NameCase::lower_de(QStringLiteral("De")), QStringLiteral("de"));
    EXPECT_EQ(NameCase::lower_de(QStringLiteral("Dean")), QStringLiteral("Dean"));
    EXPECT_EQ(NameCase::MakeCase(QStringLiteral("O'LANTERN")), QStringLiteral("O'Lantern"));
}

// Whole titles give what the word rules give word by word (the plain-word shortcut included),
// on random titles dense with what the rules look at: m, v, d, the letters after them,
// apostrophes, hyphens, blanks, digits, and a letter outside ASCII now and then.
TEST(NameCaseWholeTitles, MatchTheWordRulesOnRandomTitles)
{
    // Blanks appear several times to make them more frequent. The last character is é, the one
    // letter outside ASCII.
    const char16_t alphabet[] = u"mMaAcCvVnNdDeEsSxX'- -  0179#(.).\u00e9";
    // A fixed seed makes every run draw the same 20000 titles.
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> length(0, 50);
    // std::size counts the terminating zero, so the upper bound of size - 2 keeps the NUL from
    // being picked.
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 2);
    std::bernoulli_distribution latin1(0.1);
    for (int n = 0; n < 20000; ++n) {
        QString title;
        const int size = length(rng);
        // About nine titles in ten are pure ASCII, and in those any é drawn is replaced by a plain
        // 'e'.
        const bool ascii = !latin1(rng);
        for (int i = 0; i < size; ++i) {
            char16_t c = alphabet[pick(rng)];
            if (ascii && c >= 128)
                c = u'e';
            title.append(QChar(c));
        }
        // ASSERT stops at the first mismatch and prints the title that caused it.
        ASSERT_EQ(NameCase::NameCase(title), test::casedWordByWord(title)) << title.toStdString();
    }
}

// Every fragment that a rule looks at, alone, at the start or end of a title, after or before
// another word joined by a blank, a hyphen or a full stop, with and without something after it.
TEST(NameCaseWholeTitles, RuleWordsAtTheStartOrEndOfATitle)
{
    const char *const fragments[] = {"MAC",  "MACH", "MC",    "MCX",      "VAN", "VANS", "MA",
                                     "M",    "V",    "VA",    "D",        "DE",  "DEX",  "DE-X",
                                     "DE'S", "D'E",  "MAC'S", "O'NEIL'S", "X'",  "A''B", "-MAN",
                                     "VAN-DE", "MC-MAC"};
    const char *const joins[] = {" ", "-", "."};
    const char *const tails[] = {"", " Q", "-Q", "S", "'"};
    QStringList titles;
    // Lead 0 adds each of the 23 × 5 = 115 words alone. Each lead from 1 to 36 adds the filler
    // before and after every word with each of the three joins, 690 titles per lead.
    for (int lead = 0; lead <= 36; ++lead) {
        const QString filler(lead, u'Q');
        for (const char *fragment : fragments) {
            for (const char *tail : tails) {
                const QString word = QLatin1String(fragment) + QLatin1String(tail);
                if (lead == 0)
                    titles << word;
                for (const char *join : joins) {
                    if (lead > 0)
                        titles << filler + QLatin1String(join) + word << word + QLatin1String(join) + filler;
                }
            }
        }
    }
    for (const QString &title : titles) {
        // Comparing std::string gives readable output on failure.
        ASSERT_EQ(NameCase::NameCase(title).toStdString(), test::casedWordByWord(title).toStdString())
            << "from " << title.toStdString();
    }
}

TEST(NameCaseWholeTitles, LongTitlesWithManyRuleWords)
{
    // A title of many words that take the rules, each cased alone.
    const QString many = QStringLiteral("MCA ").repeated(30) + QStringLiteral("O'NEIL DE-LA VAN");
    EXPECT_EQ(NameCase::NameCase(many), test::casedWordByWord(many));
    EXPECT_TRUE(NameCase::NameCase(many).startsWith(QStringLiteral("McA McA")));
    EXPECT_TRUE(NameCase::NameCase(many).endsWith(QStringLiteral("O'Neil de-La Van")));
}

} // namespace
