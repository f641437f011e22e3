#include "core/releases/NameCase.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct Case
{
    const char *name;
    const char16_t *in;
    const char16_t *out;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class NameCaseTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(NameCaseTable, GivesTheExpectedTitle)
{
    const Case &c = GetParam();
    EXPECT_EQ(NameCase::NameCase(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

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

} // namespace
