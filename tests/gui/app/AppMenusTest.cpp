/*
 * Builds the application with its menus attached as program startup does, then triggers menu items
 * and checks the effects. These are the main window's tab, the selection summary window and the
 * contextual popup. The fixture's members are built in declaration order: temporary home, session
 * on its paths, logging week operations, app, then menus on the session. The constructor attaches
 * the menus to the main window and installs their bar before any test runs.
 */
#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/AppMenus.h"
#include "gui/app/Menu.h"
#include "gui/app/MenuCommands.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"
#include "gui/mainwindow/TypeSelectListBox.h"
#include "gui/platform/QtSoundPlayer.h"
#include "gui/selection/CurrentList.h"

#include "support/FakeSoundPlayer.h"
#include "support/LoggingWeekOperations.h"
#include "support/TempHome.h"

#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The application object with the menus plugged in as the program entry does it.
class AppWithMenus : public ::testing::Test
{
protected:
    // Creates the session's folders and then attaches the menus. It installs the menu bar on the
    // app and gives the summary command the app's current list as the window it toggles.
    AppWithMenus()
    {
        session.paths.createFolders();
        menus.attach(&app.mainWindow(), app.mainWindow().contextualMenu());
        app.setMenuBar(menus.menuBar());
        menus.commands()->setSelectionSummaryWindow([this]() -> QWidget * { return &app.currentList(); });
    }

    // Looks up a menu bar action by its object name.
    QAction *item(const char *name) const { return menus.menuBar()->item(QString::fromLatin1(name)); }

    // Declaration order is construction order. session needs home's paths, and app needs session
    // and ops before it is built.
    TempHome home;
    Session session{home.paths()};
    LoggingWeekOperations ops;
    App app{session, ops};
    AppMenus menus{session};
};

TEST_F(AppWithMenus, TheMainWindowCarriesTheBarItsEntryAndThePopupItems)
{
    EXPECT_EQ(app.mainWindow().menuBar(), menus.menuBar());
    EXPECT_EQ(app.menuItem(QStringLiteral("FileSave")), item("FileSave"));
    EXPECT_NE(dynamic_cast<QtSoundPlayer *>(&session.sounds()), nullptr);

    const QList<QAction *> window = menus.menuBar()->menu(u"WindowMenu")->actions();
    ASSERT_EQ(window.size(), 6);
    EXPECT_EQ(window.last()->text(), QStringLiteral("Varnolt"));

    const QList<QAction *> popup = app.mainWindow().contextualMenu()->actions();
    ASSERT_EQ(popup.size(), 2);
    EXPECT_EQ(popup[0]->text(), QStringLiteral("Add title to Favorites..."));
    EXPECT_EQ(popup[1]->text(), QStringLiteral("Exclude title from Favorites..."));
}

TEST_F(AppWithMenus, ViewItemsSetTheMainWindowsTab)
{
    // Each view item sets its own tab index: the wizard item 5, Others 4, Related 7.
    item("ViewWizard")->trigger();
    EXPECT_EQ(app.mainWindow().tab(), 5);
    item("ViewOthers")->trigger();
    EXPECT_EQ(app.mainWindow().tab(), 4);
    EXPECT_EQ(app.mainWindow().tabPanel()->tabText(4), QStringLiteral("Others"));
    item("ViewRelated")->trigger();
    EXPECT_EQ(app.mainWindow().tab(), 7);
}

TEST_F(AppWithMenus, ShowSelectionSummaryTogglesTheWindowAndItsCaption)
{
    QAction *summary = item("ToolsShowSelectionSummary");
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));

    summary->trigger();
    EXPECT_TRUE(app.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Hide Selection Summary"));

    summary->trigger();
    EXPECT_FALSE(app.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));

    // Closed by its own close box: the caption follows.
    summary->trigger();
    app.currentList().close();
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));
    // Triggering after a close shows the window again, so the action's state followed the close.
    summary->trigger();
    EXPECT_TRUE(app.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Hide Selection Summary"));
}

TEST_F(AppWithMenus, ThePopupReadsTheListOfTheShownTab)
{
    // Sounds go to the fake player and are switched on through the preference string, so played
    // records what the popup action makes.
    FakeSoundPlayer sounds;
    session.setSoundPlayer(&sounds);
    session.prefs.UseSoundsCheckValue = QStringLiteral("true");
    QList<QString> keywords;
    // Replaces the favorites manager entry with a recorder of the keyword it receives.
    menus.quickFavorites()->setFavoritesManagerEntry(
        [&](QuickFavorites::Choice, const QString &keyword) { keywords << keyword; });

    // The row is placed in list box 6, which the Others tab at index 4 shows.
    session.main.listBox(6).setRows({ReleaseRow::make(QStringLiteral("Night Patrol #12"), QStringLiteral("B2"), QStringLiteral("2.99"))});
    app.mainWindow().setTab(4); // "Others"
    TypeSelectListBox *list = app.mainWindow().listBox(6);
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The second popup item, Exclude title, reads the selected row of the shown tab.
    app.mainWindow().contextualMenu()->actions()[1]->trigger();
    // The keyword is the title without its issue number, and the add sound plays.
    EXPECT_EQ(keywords, QList<QString>{QStringLiteral("Night Patrol")});
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::AddTo});
}

} // namespace
