#include "core/app/Globals.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/SelectionPasses.h"

#include "SelectionFixture.h"

#include <QSignalSpy>

using namespace varnolt;
using test::row;

namespace {

class PassesTest : public test::SelectionTest
{
protected:
    void SetUp() override
    {
        setList(1, {row("Hellboy Weird Tales #4"), row("Batman Adventures #3")});
        setList(2, {row("Batman #600"), row("Superman Annual #2"), row("Green Lantern #178")});
        setList(4, {row("Amazing Spider-Man #512"), row("Man-Thing #1"), row("X-Men #157")});
        setList(5, {row("Wizard #154")});
        setList(6, {row("Machine Man #1")});
        setList(8, {row("Spider-Man Statue")});
    }
};

TEST_F(PassesTest, FavoritesTickThenExclusionsUntick)
{
    setKeywords({"man", "HELLBOY", "wizard"}, {"bat", "Statue", "x-men"});
    tickByTitle(2, "Green Lantern #178"); // a hand tick on a title without any keyword
    tickByTitle(4, "X-Men #157");         // ...and one on an excluded title

    Globals::SelectFavorites(session);

    EXPECT_EQ(ticked(1), QStringList({"Hellboy Weird Tales #4"})); // "Batman" excluded
    EXPECT_EQ(ticked(2), QStringList({"Superman Annual #2", "Green Lantern #178"}));
    EXPECT_EQ(ticked(4), QStringList({"Amazing Spider-Man #512", "Man-Thing #1"}));
    EXPECT_EQ(ticked(5), QStringList({"Wizard #154"}));
    EXPECT_EQ(ticked(6), QStringList({"Machine Man #1"}));
    EXPECT_TRUE(ticked(8).isEmpty()); // favorite and exclusion: the exclusion wins
    // The chain ends with the recount.
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("7 out of 11 titles selected totalling $7.00."));
}

TEST_F(PassesTest, RunningThePassTwiceChangesNothing)
{
    setKeywords({"man", "spider"}, {"statue"});
    Globals::SelectFavorites(session);
    const QStringList once = tickedAll();
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), once);
    EXPECT_EQ(once.size(), 6);
}

// Loads run the passes again and again with lists that seldom change: a changed keyword, in
// either list, must count at the very next pass.
TEST_F(PassesTest, ChangedKeywordsCountAtTheNextPass)
{
    const auto untickAll = [&] {
        for (int n = 1; n <= 8; ++n)
            list(n).setTicks(QList<bool>(list(n).rowCount(), false));
    };
    setKeywords({"man"}, {"bat"});
    Globals::SelectFavorites(session);
    const QStringList manNotBat = {"Superman Annual #2", "Amazing Spider-Man #512", "Man-Thing #1",
                                   "Machine Man #1", "Spider-Man Statue"};
    EXPECT_EQ(tickedAll(), manNotBat);

    untickAll();
    setKeywords({"man"}, {"spider"});
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), QStringList({"Batman Adventures #3", "Batman #600",
                                        "Superman Annual #2", "Man-Thing #1", "Machine Man #1"}));

    untickAll();
    setKeywords({"hellboy"}, {"spider"});
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), QStringList({"Hellboy Weird Tales #4"}));

    // The same lists again, as new lists: the same ticks.
    untickAll();
    setKeywords({"man"}, {"bat"});
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), manNotBat);
}

TEST_F(PassesTest, EmptyAndBlankKeywordLines)
{
    // Empty and blank lines are no keywords: they tick and untick nothing. A blank inside a
    // keyword is a real character.
    setKeywords({"", "hellboy", "   "}, {"", " "});
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), QStringList({"Hellboy Weird Tales #4"}));

    SelectionPasses::applyKeywords(session.main, KeywordMatcher(QStringList(), {" weird "}));
    EXPECT_TRUE(tickedAll().isEmpty());
    // An empty keyword reaching the matcher matches nothing either.
    SelectionPasses::applyKeywords(session.main, KeywordMatcher(QStringList(), {""}));
    // The trailing blank keeps "Man-Thing #1" out.
    setKeywords({"man "}, {});
    Globals::SelectFavorites(session);
    EXPECT_EQ(tickedAll(), QStringList({"Batman Adventures #3", "Batman #600", "Superman Annual #2",
                                        "Amazing Spider-Man #512", "Machine Man #1",
                                        "Spider-Man Statue"}));
}

TEST_F(PassesTest, ExclusionPassAloneOnlyUnticks)
{
    tickByTitle(2, "Batman #600");
    tickByTitle(2, "Green Lantern #178");
    SelectionPasses::applyKeywords(session.main, KeywordMatcher(QStringList(), {"batman", "spider"}));
    EXPECT_EQ(tickedAll(), QStringList({"Green Lantern #178"}));
}

TEST_F(PassesTest, ProgramTicksRaiseOneChangePerListAndNoUserTick)
{
    setKeywords({"man"}, {});
    QSignalSpy userTicks(&list(4), &ReleaseListModel::userTicked);
    QSignalSpy changes(&list(4), &QAbstractItemModel::dataChanged);
    QSignalSpy untouched(&list(3), &QAbstractItemModel::dataChanged);
    Globals::SelectFavorites(session);
    EXPECT_EQ(userTicks.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(untouched.count(), 0);
}

TEST_F(PassesTest, RememberedTitlesTickByWholeTitleIgnoringCase)
{
    tickByTitle(4, "X-Men #157");
    session.printWindow.RememList = {"batman #600", "Spider-Man", "Machine Man #1",
                                     "Machine Man #1"};
    Globals::CountSelectedTitles(session);
    const QString before = session.selection.totalSelected();
    Globals::SelectRemem(session);
    // Whole titles only ("Spider-Man" is part of two titles and ticks neither); a tick set
    // before stays; SelectRemem leaves the recount to its caller.
    EXPECT_EQ(tickedAll(), QStringList({"Batman #600", "X-Men #157", "Machine Man #1"}));
    EXPECT_EQ(session.selection.totalSelected(), before);
}

// Titles outside ASCII are compared folded too, whichever of their letters differ in case.
TEST_F(PassesTest, RememberedTitlesOutsideAsciiTickIgnoringCase)
{
    setList(6, {row(QStringLiteral("Caf\u00C9 Noir"), QStringLiteral("1.00")),
                row(QStringLiteral("\u00C9t\u00C9"), QStringLiteral("1.00")),
                row(QStringLiteral("\u00C9t\u00C9s"), QStringLiteral("1.00"))});
    session.printWindow.RememList = {QStringLiteral("caf\u00E9 noir"), QStringLiteral("\u00E9t\u00E9")};
    Globals::SelectRemem(session);
    EXPECT_TRUE(list(6).isTicked(0));
    EXPECT_TRUE(list(6).isTicked(1));
    EXPECT_FALSE(list(6).isTicked(2));
}

} // namespace
