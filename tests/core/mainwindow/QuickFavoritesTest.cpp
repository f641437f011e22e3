/*
 * Tests two static helpers. keywordFor cuts a title before the first blank followed by "#", drops
 * the blanks before the cut and puts the rest in name case. choiceFor maps a menu item's text to a
 * Choice only on an exact match.
 */
#include "core/mainwindow/QuickFavorites.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct KeywordCase
{
    const char *title;
    const char *keyword;
};

class QuickFavoritesKeyword : public ::testing::TestWithParam<KeywordCase>
{
};

TEST_P(QuickFavoritesKeyword, CutsAtTheFirstBlankNumberSignInNameCase)
{
    EXPECT_EQ(QuickFavorites::keywordFor(QString::fromUtf8(GetParam().title)),
              QString::fromUtf8(GetParam().keyword));
}

// A "#" with no blank before it, as in "Tpb#3" or a title that starts with "#1", cuts nothing. Two
// blanks before "#5" leave no trailing blank. Upper case turns to name case, as in "NIGHT PATROL".
INSTANTIATE_TEST_SUITE_P(
    Titles, QuickFavoritesKeyword,
    ::testing::Values(KeywordCase{"Night Patrol #12", "Night Patrol"},
                      KeywordCase{"NIGHT PATROL #12 (OF 6)", "Night Patrol"},
                      KeywordCase{"Night Patrol", "Night Patrol"},
                      KeywordCase{"Hellboy #1 #2", "Hellboy"},
                      KeywordCase{"Star Trek Tpb#3", "Star Trek Tpb#3"},
                      KeywordCase{"#1 Fan Special", "#1 Fan Special"},
                      KeywordCase{"Wolverine  #5", "Wolverine"},
                      KeywordCase{"", ""}));

TEST(QuickFavorites, ChoiceIsMadeByExactItemText)
{
    EXPECT_EQ(QuickFavorites::choiceFor(QStringLiteral("Add title to Favorites...")),
              QuickFavorites::Choice::Add);
    EXPECT_EQ(QuickFavorites::choiceFor(QStringLiteral("Exclude title from Favorites...")),
              QuickFavorites::Choice::Exclude);
    // A different letter case and missing dots both fall to None.
    EXPECT_EQ(QuickFavorites::choiceFor(QStringLiteral("Add Title to Favorites")),
              QuickFavorites::Choice::None);
    EXPECT_EQ(QuickFavorites::choiceFor(QString()), QuickFavorites::Choice::None);
}

} // namespace
