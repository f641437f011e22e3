/*
 * Tests the pop-up menu of the main window's lists, which offers to add a title to Favorites or
 * exclude it. The fixture gives list 5 and list 6 one row each and turns sounds on. It also
 * replaces the Favorites manager entry with a lambda that records each choice and keyword, so
 * tests can read what the menu would pass on. Items are triggered by matching their text, the way
 * a user picks them.
 */
#include "support/FakeSoundPlayer.h"
#include "support/TempHome.h"

#include "core/app/GlobalsWeekOperations.h"
#include "core/app/Session.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

class QuickFavoritesPopup : public ::testing::Test
{
protected:
    QuickFavoritesPopup()
    {
        session.setSoundPlayer(&sounds);
        session.prefs.UseSoundsCheckValue = QStringLiteral("true");
        quick.setFavoritesManagerEntry([this](QuickFavorites::Choice choice, const QString &keyword) {
            received.append({choice, keyword});
        });
        session.main.listBox(5).setRows({ReleaseRow::make(QStringLiteral("Wizard #170"), QStringLiteral("A1"), QStringLiteral("4.99"))});
        session.main.listBox(6).setRows({ReleaseRow::make(QStringLiteral("Night Patrol #12 (Of 6)"), QStringLiteral("B2"), QStringLiteral("2.99"))});
    }

    // Selects the first row of a list as a click would.
    void selectFirstRow(int listBox)
    {
        TypeSelectListBox *view = window.listBox(listBox);
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void choose(const QString &text)
    {
        for (QAction *a : menu->actions()) {
            if (a->text() == text)
                a->trigger();
        }
    }

    TempHome home;
    Session session{home.paths()};
    FakeSoundPlayer sounds;
    GlobalsWeekOperations operations{session};
    MainWindow window{session, operations};
    // menu and quick are both built from window, so window must stay declared above them.
    QMenu *menu = window.contextualMenu();
    QuickFavoritesMenu quick{session, window};
    QList<std::pair<QuickFavorites::Choice, QString>> received;
};

TEST_F(QuickFavoritesPopup, HoldsTheAddAndExcludeItemsInOrder)
{
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Add title to Favorites..."));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Exclude title from Favorites..."));
}

TEST_F(QuickFavoritesPopup, TheShownTabsListGivesTheSeriesKeyword)
{
    window.setTab(4); // "Others" shows ListBox6
    selectFirstRow(6);
    // Both lists have a selected row, so the keyword must come from the list of the tab being
    // shown, not from the last selection made.
    selectFirstRow(5);
    choose(QuickFavorites::AddItemText);
    window.setTab(5); // "Wizard" shows ListBox5
    choose(QuickFavorites::ExcludeItemText);
    ASSERT_EQ(received.size(), 2);
    // The expected keyword is the title before its issue number: "Night Patrol #12 (Of 6)" gives
    // "Night Patrol" and "Wizard #170" gives "Wizard".
    EXPECT_EQ(received[0], std::make_pair(QuickFavorites::Choice::Add, QStringLiteral("Night Patrol")));
    EXPECT_EQ(received[1], std::make_pair(QuickFavorites::Choice::Exclude, QStringLiteral("Wizard")));
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::AddTo}); // only the exclude item sounds
}

TEST_F(QuickFavoritesPopup, WithNoRowSelectedOnlyTheExcludeSoundRemains)
{
    window.setTab(4);
    // No row is selected on this tab, so neither item reaches the manager entry.
    choose(QuickFavorites::AddItemText);
    choose(QuickFavorites::ExcludeItemText);
    // An item text the menu does not hold is ignored.
    quick.ContextualMenu1_Action(QStringLiteral("Something else"));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::AddTo});

    // With sounds off, the exclude item plays nothing and does not beep instead.
    session.prefs.UseSoundsCheckValue = QStringLiteral("false");
    choose(QuickFavorites::ExcludeItemText);
    EXPECT_EQ(sounds.played.size(), 1);
    EXPECT_EQ(sounds.beeps, 0);
}

} // namespace
