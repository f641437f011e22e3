/*
 * Checks the main menu bar built from MenuTree. Each tree row must become one named action with
 * its caption and Ctrl shortcut, and the menus and their items must come in a fixed order. Other
 * tests cover the enabling pass that runs when a menu opens or a shortcut is matched, the Alt-only
 * force-update item, the text commands on the focused field, the links, and the bindings per
 * window and per command. MenuBar adds helpers to ProgramFixture for the tab panel, the bar and a
 * menu's visible actions. The later tests drive real commands and check their effects through the
 * program's subsystems and the fake prompter.
 */
#include "support/gui/KeyInput.h"
#include "support/gui/ProgramFixture.h"

#include "support/FakeDataFilesUi.h"
#include "support/Wait.h"

#include "core/app/MenuTree.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/output/OutputCommands.h"
#include "gui/prefs/PrefsCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>

using namespace varnolt;
using namespace varnolt::test;

namespace {

class MenuBar : public ProgramFixture
{
protected:
    // Keeps only visible actions, so items the enabling pass has hidden, such as the force-update
    // pair, drop out. The order is the menu's own.
    QList<QAction *> visibleActions(const char *menuName) const
    {
        QList<QAction *> shown;
        for (QAction *a : menu().menu(QString::fromLatin1(menuName))->actions()) {
            if (a->isVisible())
                shown << a;
        }
        return shown;
    }
    QTabWidget *tabs() const { return window().tabPanel(); }
    Menu *bar() const { return &menu(); }
};

TEST_F(MenuBar, EveryItemIsOneNamedActionWithItsCaptionAndShortcut)
{
    // Each row's name must match exactly one QAction child. Separators are checked only for being
    // separators.
    for (const MenuTreeItem &row : MenuTree::items()) {
        const QString name = row.name.toString();
        const QList<QAction *> found = bar()->findChildren<QAction *>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QAction *action = found.first();
        EXPECT_EQ(bar()->item(name), action);
        if (row.isSeparator()) {
            EXPECT_TRUE(action->isSeparator()) << name.toStdString();
            continue;
        }
        EXPECT_EQ(action->text(), row.caption.toString()) << name.toStdString();
        // A row with a null shortcut expects an empty sequence. Otherwise "Ctrl+" is joined to the
        // character, for example "Ctrl+S", and parsed as portable text.
        const QKeySequence expected =
            row.shortcut.isNull() ? QKeySequence()
                                  : QKeySequence(QStringLiteral("Ctrl+") + row.shortcut, QKeySequence::PortableText);
        // The comma is skipped here because QKeySequence reads a comma in a string as a separator
        // between key chords. It is checked below from Qt::Key_Comma instead.
        if (row.shortcut != u',') {
            EXPECT_EQ(action->shortcut(), expected) << name.toStdString();
        }
    }
    EXPECT_EQ(item("EditPreferences")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(item("ComicFavoritesSelectAllFavorites")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal));
    EXPECT_EQ(item("WindowMinimizeWindow")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
}

TEST_F(MenuBar, MenusStandWhereALinuxUserLooksForThem)
{
    QStringList titles;
    for (QAction *top : bar()->actions())
        titles << top->text();
    // These are the top-level menu titles, in order from left to right.
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Tools", "Links", "Window", "Help"}));

    QStringList help;
    for (QAction *a : bar()->menu(u"ApplicationMenu")->actions())
        help << a->objectName();
    EXPECT_EQ(help, (QStringList{"AppleAboutThisApp", "UntitledMenu17", "AppleCheckforUpdates",
                                 "AppleCheckforDataFileUpdates", "AppleCheckDataFileStatus",
                                 "UntitledMenu16"}));
    // Preferences is the last item of the menu the edit tests open, and Quit is the last item of
    // UntitledMenu13.
    EXPECT_EQ(bar()->menu(u"UntitledMenu10")->actions().last(), item("EditPreferences"));
    EXPECT_EQ(bar()->menu(u"UntitledMenu13")->actions().last(), item("FileQuit"));

    QStringList windowItems;
    for (QAction *a : bar()->menu(u"WindowMenu")->actions())
        windowItems << a->objectName();
    // The fixed items, then the main window's entry.
    ASSERT_EQ(windowItems.size(), 6);
    EXPECT_EQ(windowItems.mid(0, 5), (QStringList{"WindowZoomWindow", "WindowMinimizeWindow",
                                                  "WindowSeparator1", "WindowBringAllToFront",
                                                  "WindowSeparator3"}));
    // The last Window item is the main window's own entry, titled with the program name.
    EXPECT_EQ(menu().menu(u"WindowMenu")->actions().last()->text(), QStringLiteral("Varnolt"));

    QStringList favorites;
    for (QAction *a : bar()->menu(u"ToolsComicFavorites")->actions())
        favorites << a->objectName();
    EXPECT_EQ(favorites, (QStringList{"ComicFavoritesManagementOpenFavoritesManager", "UntitledMenu6",
                                      "ComicFavoritesSelectAllFavorites",
                                      "ComicFavoritesManagementAddTitleToFavorites",
                                      "ComicFavoritesManagementExcludeTitlefromFavorites"}));
}

TEST_F(MenuBar, ForceUpdateShowsOnlyInAMenuOpenedWithAltHeld)
{
    // Hidden from the start, before any menu has opened.
    EXPECT_FALSE(item("ToolsForceUpdateDataFiles")->isVisible());
    EXPECT_EQ(visibleActions("UntitledMenu3").last(), item("ToolsEmailSelections"));

    // held is the set of modifiers that openAndClose opens the menu with. With Alt held, the pass
    // shows and enables the force-update item and its spacer, placed after Email Selections.
    held = Qt::AltModifier;
    openAndClose("UntitledMenu3");
    EXPECT_TRUE(item("ToolsForceUpdateDataFiles")->isVisible());
    EXPECT_TRUE(item("ToolsForceUpdateDataFiles")->isEnabled());
    EXPECT_TRUE(item("ForceSpacer")->isVisible());
    const QList<QAction *> shown = visibleActions("UntitledMenu3");
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.at(shown.size() - 3), item("ToolsEmailSelections"));
    EXPECT_EQ(shown.at(shown.size() - 2), item("ForceSpacer"));
    EXPECT_EQ(shown.last(), item("ToolsForceUpdateDataFiles"));
    // The item has no shortcut, so no key combination runs it.
    EXPECT_TRUE(item("ToolsForceUpdateDataFiles")->shortcut().isEmpty());

    held = Qt::NoModifier;
    openAndClose("UntitledMenu3");
    EXPECT_FALSE(item("ToolsForceUpdateDataFiles")->isVisible());
    EXPECT_FALSE(item("ToolsForceUpdateDataFiles")->isEnabled());
    EXPECT_FALSE(item("ForceSpacer")->isVisible());

    // Alt with another key counts too; Ctrl alone does not.
    held = Qt::AltModifier | Qt::ShiftModifier;
    openAndClose("UntitledMenu3");
    EXPECT_TRUE(item("ToolsForceUpdateDataFiles")->isVisible());
    held = Qt::ControlModifier;
    // The pass covers the whole bar: opening UntitledMenu0 with Ctrl held also hides the item in
    // UntitledMenu3.
    openAndClose("UntitledMenu0");
    EXPECT_FALSE(item("ToolsForceUpdateDataFiles")->isVisible());
}

TEST_F(MenuBar, WithNothingLoadedEveryCommandIsEnabledButTheTextEditingOnes)
{
    item("FileSave")->setEnabled(false); // whatever came before, the pass decides
    item("FileQuit")->setEnabled(false);
    item("EditCut")->setEnabled(true);
    // Opening one menu runs the pass over every menu, so this single call updates all the menus
    // listed below.
    openAndClose("UntitledMenu13");
    for (const char *menuName : {"UntitledMenu13", "UntitledMenu8", "UntitledMenu3", "UntitledMenu0",
                                 "ToolsComicFavorites", "ToolsExportOptions", "ToolsImportItems",
                                 "ApplicationMenu"}) {
        for (QAction *a : bar()->menu(QString::fromLatin1(menuName))->actions()) {
            // The force-update item follows the Alt rule instead, and separators have no state to
            // check.
            if (a->isSeparator() || a == item("ToolsForceUpdateDataFiles"))
                continue;
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    // With no text field focused, the six text-editing items are disabled. Preferences is named
    // like them but is not one of them.
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("EditPreferences")->isEnabled());
}

TEST_F(MenuBar, ViewItemsShowTheTabOfTheSameName)
{
    const char *items[] = {"ViewDarkHorse", "ViewDCComics", "ViewImage", "ViewMarvel",
                           "ViewOthers",    "ViewWizard",   "ViewMagazines", "ViewRelated"};
    // Starting from tab 0 each time means a trigger that did nothing would pass only for the first
    // item.
    for (const char *name : items) {
        tabs()->setCurrentIndex(0);
        item(name)->trigger();
        EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), item(name)->text()) << name;
    }
    item("ViewWizard")->trigger();
    EXPECT_EQ(tabs()->currentIndex(), 5);
    item("ViewOthers")->trigger();
    EXPECT_EQ(tabs()->currentIndex(), 4);
}

TEST_F(MenuBar, ShortcutsReachTheirCommandFromTheKeyboard)
{
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    // Ctrl+6 shows index 5 and Ctrl+8 shows index 7, because the digit keys count tabs from 1.
    pressKey(Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 5); // Wizard
    pressKey(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Related"));
}

TEST_F(MenuBar, AWindowsOwnItemIsEnabledAndRunsOnlyWhileThatWindowIsActive)
{
    QWidget manager;
    manager.setWindowTitle(QStringLiteral("Favorites Manager"));
    int selectAlls = 0;
    // The handler belongs to manager, so the item is enabled and runs only while that window is
    // active.
    bar()->bindWindowHandler(&manager, u"EditSelectAll", [&] { ++selectAlls; });
    EXPECT_FALSE(item("EditSelectAll")->isEnabled());

    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    // With the main window active, Ctrl+A does not reach the manager's handler.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAlls, 0);

    manager.show();
    manager.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manager, VARNOLT_WAIT_TIMEOUT_MS));
    // No menu has opened since: the pass that runs before the shortcut is matched enables it.
    EXPECT_FALSE(item("EditSelectAll")->isEnabled());
    pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAlls, 1);
    // The same pass leaves the item enabled afterwards.
    EXPECT_TRUE(item("EditSelectAll")->isEnabled());
}

TEST_F(MenuBar, EditCommandsWorkOnTheFocusedTextField)
{
    // A field of any window of the program.
    QLineEdit fieldWindow;
    // A bare QLineEdit shown as its own top-level window still gets the edit commands.
    QLineEdit *field = &fieldWindow;
    field->show();
    field->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field, VARNOLT_WAIT_TIMEOUT_MS));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Night Patrol"));

    // Text has been typed but none is selected, so Cut is off while Paste and Undo are on.
    openAndClose("UntitledMenu10");
    EXPECT_FALSE(item("EditCut")->isEnabled()); // nothing selected
    EXPECT_TRUE(item("EditPaste")->isEnabled());
    EXPECT_TRUE(item("EditUndo")->isEnabled());

    // Selecting the five characters from 0, "Night", enables Cut. Cut moves them to the clipboard
    // and leaves " Patrol".
    field->setSelection(0, 5);
    openAndClose("UntitledMenu10");
    ASSERT_TRUE(item("EditCut")->isEnabled());
    item("EditCut")->trigger();
    EXPECT_EQ(field->text(), QStringLiteral(" Patrol"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Night"));

    // With the cursor at the end, Paste appends the clipboard: " Patrol" + "Night".
    field->setCursorPosition(field->text().size());
    item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), QStringLiteral(" PatrolNight"));

    // In password mode Copy is disabled even with all the text selected, but Clear still empties
    // the field.
    field->setEchoMode(QLineEdit::Password);
    field->selectAll();
    openAndClose("UntitledMenu10");
    EXPECT_FALSE(item("EditCopy")->isEnabled()); // a password never goes to the clipboard
    EXPECT_TRUE(item("EditClear")->isEnabled());
    item("EditClear")->trigger();
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(MenuBar, LinksOpenTheirPagesAndTheMailLinkCarriesTheVersion)
{
    item("LinksDCComics")->trigger();
    item("LinksEmailTobrin")->trigger();
    item("LinksAppHome")->trigger();
    // The prompter records each opened URL in order, so index 1 is the mail link. Its subject
    // query is compared fully decoded.
    ASSERT_EQ(prompter.openedUrls.size(), 3);
    EXPECT_EQ(prompter.openedUrls[0].host(), QStringLiteral("www.dc.com"));
    EXPECT_EQ(prompter.openedUrls[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(QUrlQuery(prompter.openedUrls[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Varnolt v1.5..."));
    EXPECT_FALSE(prompter.openedUrls[2].host().isEmpty());
}

TEST_F(MenuBar, EveryCommandIsBoundByItsSubsystem)
{
    for (const MenuTreeItem &row : MenuTree::items()) {
        // Separators and submenus have no command to bind.
        if (row.isSeparator() || row.isMenu())
            continue;
        // The text items act on the focused field, or on the active window's own binding.
        const bool textOrWindowsOwn = row.name.startsWith(u"Edit") && row.name != u"EditPreferences";
        // Every other row must be bound by its subsystem. The exception is the text items named
        // Edit…, which act on the focused field or on a window's own handler. EditPreferences is
        // bound like any other command.
        EXPECT_EQ(bar()->isBound(row.name), !textOrWindowsOwn) << row.name.toString().toStdString();
    }
}

TEST_F(MenuBar, ACommandsOwnEnableRuleDecidesAtEveryPass)
{
    // A bar of its own, where the item is not bound yet and the application's rule enables it.
    Menu own;
    // The modifiers are fixed to none, so the result depends only on the command's rule.
    own.setModifierQuery([] { return Qt::NoModifier; });
    const QString name = QStringLiteral("FileOpen");
    bool weekShown = false;
    int opened = 0;
    // bind takes the command and an enable rule. The rule is read again at each EnableMenuItems,
    // so flipping weekShown flips the item at the next pass.
    own.bind(name, [&] { ++opened; }, [&] { return weekShown; });
    own.EnableMenuItems();
    EXPECT_FALSE(own.item(name)->isEnabled()); // the rule wins over the application's
    weekShown = true;
    own.EnableMenuItems();
    ASSERT_TRUE(own.item(name)->isEnabled());
    own.item(name)->trigger();
    EXPECT_EQ(opened, 1);
    // Running the enabled item calls the command once and sounds no beep.
    EXPECT_EQ(sounds.beeps, 0);
}

} // namespace

namespace {

TEST_F(MenuBar, SelectAllFavoritesAndSaveReachTheirOperations)
{
    // Of the two rows, only the first title contains the favorites keyword patrol, which matches
    // regardless of case.
    session.main.listBox(1).setRows({ReleaseRow::make(QStringLiteral("Night Patrol #12"), QStringLiteral("A1"), QStringLiteral("2.99")),
                                     ReleaseRow::make(QStringLiteral("Hellboy #3"), QStringLiteral("A2"), QStringLiteral("3.50"))});
    ASSERT_TRUE(session.paths.createFolders());
    ASSERT_TRUE(session.FavoritesList.setKeywords({QStringLiteral("patrol")}));

    // Nothing ticked yet: Save answers with the nothing-selected alert and asks for no file.
    window().show();
    // With no row ticked, Save shows the no-checks window and no save prompt.
    item("FileSave")->trigger();
    EXPECT_NE(program->output().noChecksWindow(), nullptr);
    EXPECT_TRUE(prompter.savePrompts.isEmpty());

    // Select All Favorites ticks only the rows whose titles match a keyword.
    item("ComicFavoritesSelectAllFavorites")->trigger();
    EXPECT_TRUE(session.main.listBox(1).row(0).ticked);
    EXPECT_FALSE(session.main.listBox(1).row(1).ticked);

    // The fake answers the save prompt with a path in the temporary home, and Save then writes
    // that file.
    prompter.saveAnswer = home.root() + QStringLiteral("/list.rtf");
    item("FileSave")->trigger();
    EXPECT_EQ(prompter.savePrompts.size(), 1);
    EXPECT_TRUE(QFile::exists(prompter.saveAnswer));
}

} // namespace

namespace {

TEST_F(MenuBar, PreferencesOpensThePreferencesWindow)
{
    session.paths.createFolders();
    item("EditPreferences")->trigger();
    PreferencesWindow *prefs = program->prefs().window();
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->isVisible());
    // Triggering the item a second time reuses the one window, and closing the window clears the
    // command's pointer.
    item("EditPreferences")->trigger();
    EXPECT_EQ(program->prefs().window(), prefs);
    prefs->close();
    EXPECT_EQ(program->prefs().window(), nullptr);
}

} // namespace

namespace {

TEST_F(MenuBar, ForceUpdateAsksForTheDownloadAndKeepsTheListsUntilThen)
{
    // The fake records the name of each data-files window it is asked to show.
    FakeDataFilesUi ui;
    session.setDataFilesUi(&ui);
    session.paths.createFolders();
    const QString shipping = home.write(session.paths.shippingFile(), "Shipping This Week: May 5, 2004\n");
    // The force-update item is shown only by a menu opened with Alt, so a menu is opened that way
    // before the item is triggered.
    held = Qt::AltModifier;
    openAndClose("UntitledMenu3");
    item("ToolsForceUpdateDataFiles")->trigger();
    EXPECT_EQ(ui.shown, QStringList{QStringLiteral("DataDownloadWindow")});
    // The download is only asked for, so the existing shipping file stays in place until it
    // arrives.
    EXPECT_TRUE(QFile::exists(shipping));
    // The fake is detached before ui goes out of scope at the end of the test.
    session.setDataFilesUi(nullptr);
}

} // namespace
