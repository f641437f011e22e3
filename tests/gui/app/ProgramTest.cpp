/*
 * Checks the running program from the user's side by triggering menu items, clicking buttons or
 * pressing keys. It then reads back the session the program works on, the prompter and sound
 * player that record what was asked and played, or the files under a temporary home. Most tests
 * use ProgramFixture for a Session and a Program over it. A few build their own so they decide
 * when the program and the session each end. Quit tests read the settings back through a fresh
 * Session and Globals::PrefsRead, so what is checked is what the next start would read.
 */
#include "support/OddFiles.h"
#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ProgramFixture.h"


#include "core/app/Globals.h"
#include "core/platform/TextFile.h"
#include "core/prefs/PrefsRecord.h"
#include "gui/app/App.h"
#include "gui/mail/EmailSettings.h"
#include "gui/mail/EmailWindow.h"
#include "gui/mail/MailCommands.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"
#include "gui/prefs/PrefsCommands.h"
#include "gui/platform/QtSoundPlayer.h"
#include "gui/selection/CurrentList.h"
#include "gui/selection/SelectionCommands.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace varnolt;
using namespace varnolt::test;

namespace {

using ProgramStart = ProgramFixture;

TEST_F(ProgramStart, TheMainWindowCarriesTheBarItsEntryAndThePopupItems)
{
    EXPECT_EQ(window().menuBar(), &menu());

    const QList<QAction *> windowItems = menu().menu(u"WindowMenu")->actions();
    // ASSERT rather than EXPECT: with a wrong count the test stops before last() or popup[1] could
    // read past the list.
    ASSERT_EQ(windowItems.size(), 6);
    EXPECT_EQ(windowItems.last()->text(), QStringLiteral("Varnolt"));

    const QList<QAction *> popup = window().contextualMenu()->actions();
    ASSERT_EQ(popup.size(), 2);
    EXPECT_EQ(popup[0]->text(), QStringLiteral("Add title to Favorites..."));
    EXPECT_EQ(popup[1]->text(), QStringLiteral("Exclude title from Favorites..."));
}

TEST(ProgramPlatform, TheRealSoundsAndDialogsAreTheSessionsWhileTheProgramRuns)
{
    TempHome home;
    Session session(home.paths());
    {
        // While the Program lives, the session's sounds and prompter are the Qt ones it installed;
        // the checks after the block show they are taken back when it ends.
        Program program(session);
        EXPECT_NE(dynamic_cast<QtSoundPlayer *>(&session.sounds()), nullptr);
        EXPECT_NE(dynamic_cast<QtPrompter *>(&session.prompter()), nullptr);
    }
    // The session outlives the program without pointing at what it owned.
    EXPECT_EQ(dynamic_cast<QtSoundPlayer *>(&session.sounds()), nullptr);
    EXPECT_EQ(dynamic_cast<QtPrompter *>(&session.prompter()), nullptr);
}

TEST_F(ProgramStart, ViewItemsSetTheMainWindowsTab)
{
    // The View items do not follow the tab order: ViewWizard selects tab 5, ViewOthers tab 4 and
    // ViewRelated tab 7.
    item("ViewWizard")->trigger();
    EXPECT_EQ(window().tab(), 5);
    item("ViewOthers")->trigger();
    EXPECT_EQ(window().tab(), 4);
    EXPECT_EQ(window().tabPanel()->tabText(4), QStringLiteral("Others"));
    item("ViewRelated")->trigger();
    EXPECT_EQ(window().tab(), 7);
}

TEST_F(ProgramStart, ShowSelectionSummaryTogglesTheWindowAndItsCaption)
{
    SelectionCommands &selection = program->selection();
    QAction *summary = item("ToolsShowSelectionSummary");
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));

    // Each trigger flips both the window's visibility and the item's caption, so the caption
    // always names what the next trigger does.
    summary->trigger();
    EXPECT_TRUE(selection.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Hide Selection Summary"));

    summary->trigger();
    EXPECT_FALSE(selection.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));

    // Closed by its own close box: the caption follows.
    summary->trigger();
    // Closing through the window itself rather than the item must still reset the caption; the
    // next trigger then shows the window again.
    selection.currentList().close();
    EXPECT_EQ(summary->text(), QStringLiteral("Show Selection Summary"));
    summary->trigger();
    EXPECT_TRUE(selection.currentList().isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Hide Selection Summary"));
}

TEST_F(ProgramStart, TheCurrentSelectionsWindowComesWithTheFirstRecountAndAgainAfterAClose)
{
    SelectionCommands &selection = program->selection();
    // No CurrentList window exists until the first recount creates it, and it is created hidden.
    EXPECT_EQ(openWindow<CurrentList>(), nullptr);
    session.selection.recount(1.0, 1.0);
    ASSERT_NE(openWindow<CurrentList>(), nullptr);
    CurrentList *first = &selection.currentList();
    EXPECT_FALSE(first->isVisible());
    first->show();
    first->close(); // closing ends the window
    // The closed window is only gone once deferred deletes are delivered; without this the lookup
    // below could still find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindow<CurrentList>(), nullptr);
    session.selection.recount(1.0, 1.0);
    EXPECT_NE(openWindow<CurrentList>(), nullptr);
    EXPECT_FALSE(selection.currentList().isVisible());
}

TEST_F(ProgramStart, ThePopupReadsTheListOfTheShownTab)
{
    QList<QString> keywords;
    // The favorites manager entry is replaced by a recorder, so the test sees which keyword the
    // popup hands on.
    program->quickFavorites().setFavoritesManagerEntry(
        [&](QuickFavorites::Choice, const QString &keyword) { keywords << keyword; });

    session.main.listBox(6).setRows({ReleaseRow::make(QStringLiteral("Night Patrol #12"),
                                                      QStringLiteral("B2"), QStringLiteral("2.99"))});
    window().setTab(4); // "Others"
    // Tab 4 shows list box 6, so the row selected here is the one the popup reads.
    TypeSelectListBox *list = window().listBox(6);
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window().contextualMenu()->actions()[1]->trigger();
    // The keyword is the title without its issue number: "Night Patrol #12" becomes "Night
    // Patrol".
    EXPECT_EQ(keywords, QList<QString>{QStringLiteral("Night Patrol")});
    EXPECT_EQ(sounds.played, QList<Sound>{Sound::AddTo});
}

TEST_F(ProgramStart, TheSaveButtonSavesThePullList)
{
    session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    // The formatted date is what goes into the suggested file name checked below, "Pull List For
    // 03-09-2005.rtf".
    session.printWindow.FormattedDate = QStringLiteral("03-09-2005");
    session.main.listBox(2).setRows({ReleaseRow::make(QStringLiteral("Batman #627"),
                                                      QStringLiteral("MAR040001"),
                                                      QStringLiteral("2.25"))});
    // Row 0 is ticked so the saved pull list has an entry to contain.
    session.main.listBox(2).setTicked(0, true);
    // The prompter answers the save dialog with this path, so the file lands in the temporary home
    // where it can be read back.
    prompter.saveAnswer = home.root() + QStringLiteral("/Pull List.rtf");

    QTest::mouseClick(window().findChild<QPushButton *>(QStringLiteral("SaveButton")),
                      Qt::LeftButton);
    ASSERT_EQ(prompter.savePrompts.size(), 1);
    EXPECT_TRUE(prompter.savePrompts.first().endsWith(QStringLiteral("Pull List For 03-09-2005.rtf")));
    EXPECT_TRUE(home.read(prompter.saveAnswer).contains("Batman #627"));
}

// The e-mail settings sheet's OK (OpenSysPrefs) shows our preferences on the Email pane,
// bringing an open preferences window back to that pane.
TEST_F(ProgramStart, TheMailSettingsSheetOpensThePreferencesOnTheEmailPane)
{
    session.paths.createFolders();
    session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
    session.prefs.EmailAddressFieldValue = QStringLiteral("reader@example.org");
    session.prefs.SMTPServerFieldValue.clear(); // Send asks for the settings
    session.main.listBox(2).setRows({ReleaseRow::make(QStringLiteral("Batman #627"),
                                                      QStringLiteral("MAR040001"),
                                                      QStringLiteral("2.25"))});
    session.main.listBox(2).setTicked(0, true);
    // An ASSERT failing inside this lambda leaves only the lambda. The test goes on, and its later
    // checks fail instead.
    const auto sendAndAcceptTheSettingsSheet = [&] {
        item("ToolsEmailSelections")->trigger();
        EmailWindow *mail = program->mail().window();
        ASSERT_NE(mail, nullptr);
        QTest::keyClicks(mail->findChild<QLineEdit *>(QStringLiteral("MailTo")),
                         QStringLiteral("shop@comics.example"));
        // With the SMTP server cleared, pressing Send brings up the EmailSettings sheet instead of
        // sending, and Return accepts it.
        QTest::mouseClick(mail->findChild<QPushButton *>(QStringLiteral("PushButton1")),
                          Qt::LeftButton);
        ASSERT_NE(qobject_cast<EmailSettings *>(mail->sheet()), nullptr);
        activate(mail->sheet());
        pressKey(Qt::Key_Return);
    };

    EXPECT_EQ(program->prefs().window(), nullptr);
    sendAndAcceptTheSettingsSheet();
    // QPointer so that later checks notice if the window is deleted rather than read a dangling
    // pointer.
    QPointer<PreferencesWindow> prefs = program->prefs().window();
    ASSERT_FALSE(prefs.isNull());
    EXPECT_TRUE(prefs->isVisible());
    // The pane changes after the sheet is accepted, not at once, so the check waits for it.
    ASSERT_EVENTUALLY(prefs->currentPane() == PreferencesWindow::Email);

    prefs->showPane(PreferencesWindow::General);
    ASSERT_EVENTUALLY(prefs->currentPane() == PreferencesWindow::General);
    sendAndAcceptTheSettingsSheet();
    // The second send reuses the open window instead of making another, and switches it back from
    // General to Email.
    EXPECT_EQ(program->prefs().window(), prefs.data());
    ASSERT_EVENTUALLY(prefs->currentPane() == PreferencesWindow::Email);
    prefs->close();
}

TEST_F(ProgramStart, QuitFromTheMenuRunsTheQuitSequenceOnce)
{
    program->app().Open(); // the quit writes back only settings start-up has read
    item("FileQuit")->trigger();
    EXPECT_TRUE(session.quitStarted);
    EXPECT_TRUE(QFile::exists(session.paths.prefsFile()));
    // With the file removed, a second Quit that wrote again would recreate it, so its absence
    // shows the sequence ran once.
    QFile::remove(session.paths.prefsFile());
    item("FileQuit")->trigger();
    EXPECT_FALSE(QFile::exists(session.paths.prefsFile()));
}

// Every way out keeps what the menu's Quit keeps, once: the no-data-files alert's Quit too.
enum class WayOut { QuitItem, AlertQuitButton, EscapeInTheAlert };

// Each parameter pairs a test-name suffix with the way out it takes.
class WaysOut : public ProgramFixture,
                public ::testing::WithParamInterface<std::pair<const char *, WayOut>>
{
};

TEST_P(WaysOut, KeepTheSettingsAndSelectionsOnce)
{
    program->app().Open(); // no lists: the no-data-files alert asks
    QPointer<NoDataFilesAlert> alert = openWindow<NoDataFilesAlert>();
    ASSERT_FALSE(alert.isNull());
    // The alert must be on screen before the mouse click or key press below can reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert, VARNOLT_WAIT_TIMEOUT_MS));
    // Changed after start-up, so finding 7.25 in the written settings proves the quit wrote them.
    session.prefs.TaxRateFieldValue = QStringLiteral("7.25");
    // As if a week had been shown meanwhile: without one the remembered titles stay as read.
    session.main.twLoaded = true;
    session.printWindow.ThisWeek = {QStringLiteral("Batman #663")};

    switch (GetParam().second) {
    case WayOut::QuitItem:
        item("FileQuit")->trigger();
        break;
    case WayOut::AlertQuitButton:
        QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("PushButton2")), Qt::LeftButton);
        break;
    case WayOut::EscapeInTheAlert:
        activate(alert);
        pressKey(Qt::Key_Escape);
        break;
    }
    EXPECT_TRUE(session.quitStarted);
    // A fresh Session reads only what the quit wrote, not anything held in memory.
    Session next(home.paths());
    Globals::PrefsRead(next);
    EXPECT_EQ(next.prefs.TaxRateFieldValue, QStringLiteral("7.25"));
    const QString remembered = session.paths.rememberedSelectionsFile();
    // The remembered file holds one title per line, each ending in a newline.
    EXPECT_EQ(home.read(remembered), QByteArray("Batman #663\n"));

    session.printWindow.ThisWeek = {QStringLiteral("Hellboy #1")};
    item("FileQuit")->trigger();
    // A later quit with other ticks leaves the file as the first quit wrote it.
    EXPECT_EQ(home.read(remembered), QByteArray("Batman #663\n"));
    // On failure, the unexpected messages are printed joined by '|'.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, WaysOut,
                         ::testing::Values(std::pair{"TheQuitItem", WayOut::QuitItem},
                                           std::pair{"TheNoDataAlertsQuit", WayOut::AlertQuitButton},
                                           std::pair{"EscapeInTheNoDataAlert", WayOut::EscapeInTheAlert}),
                         [](const auto &info) { return std::string(info.param.first); });

// The desktop ends the session while the Preferences window is open: its commitDataRequest
// runs the quit, then the program and the session end. The quit keeps what the window holds,
// and the window goes with the program instead of outliving the session it edits.
TEST(ProgramEnd, OpenPreferencesAreKeptByTheQuitAndGoWithTheProgram)
{
    TempHome home;
    FakePrompter prompter;
    FakeDataFilesUi dataFiles;
    // Session and Program are heap objects so the program can be destroyed before the session, as
    // at the end of a desktop session.
    auto session = std::make_unique<Session>(home.paths());
    auto program = std::make_unique<Program>(*session);
    // Set after Program is built, since the Program installs its own prompter at construction;
    // these replace it.
    session->setPrompter(&prompter);
    session->setDataFilesUi(&dataFiles);
    program->app().Open();
    program->prefs().EditPreferences_Action();
    QPointer<PreferencesWindow> prefs = program->prefs().window();
    ASSERT_FALSE(prefs.isNull());
    focusOn(prefs->findChild<QLineEdit *>(QStringLiteral("TaxRateField")));
    // The typed rate is never confirmed, so 8.25 reaches the settings only if the quit takes it
    // from the open window.
    typeKeys(QStringLiteral("8.25"));

    Globals::DoQuit(*session);
    program.reset();
    // The QPointer is null only if destroying the program also deleted the window.
    EXPECT_TRUE(prefs.isNull()) << "the Preferences window outlived the program";
    delete prefs.data(); // closed after the session had gone, it would apply itself to it
    session.reset();

    Session next(home.paths());
    Globals::PrefsRead(next);
    EXPECT_EQ(next.prefs.TaxRateFieldValue.toStdString(), "8.25");
}

// A remembered file that is there but cannot be read is named at start, and the quit does not
// put this session's ticks over it.
TEST_F(ProgramStart, AnUnreadableRememberedFileIsNamedAndKept)
{
    const QString remembered = session.paths.rememberedSelectionsFile();
    ASSERT_TRUE(QDir().mkpath(session.paths.tempDataFolder()));
    // One byte over TextFile::MaxBytes makes the file too large to read; being sparse, it takes
    // almost no disk.
    ASSERT_TRUE(makeSparseFile(remembered, TextFile::MaxBytes + 1));
    program->app().Open();
    ASSERT_EQ(prompter.alerts.size(), 1);
    EXPECT_EQ(prompter.alerts[0].heading, QStringLiteral("Your remembered selections could not be read."));
    EXPECT_TRUE(prompter.alerts[0].message.startsWith(
        QStringLiteral("The file \u201CRemembered Selections\u201D is too large")))
        << prompter.alerts[0].message.toStdString();

    session.printWindow.ThisWeek = {QStringLiteral("Batman #663")};
    item("FileQuit")->trigger();
    EXPECT_TRUE(session.quitStarted);
    // The size is unchanged, so the quit did not write this session's ticks over the unreadable
    // file.
    EXPECT_EQ(QFileInfo(remembered).size(), TextFile::MaxBytes + 1);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// Start-up sizes the main window before it is shown; the quit reads the size back from the
// shown window. The two must be one measure, or the window shrinks by its menu bar at every
// start.
TEST(ProgramRestart, ARememberedSizeIsTheSameAtEveryStart)
{
    TempHome home;
    {
        Session earlier(home.paths());
        earlier.paths.createFolders();
        // The 800 by 500 geometry is written with RememSize on, so each start should size the
        // window from it.
        earlier.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        earlier.prefs.FileUpdateCheckValue = QStringLiteral("false");
        earlier.prefs.RememSizeCheckValue = QStringLiteral("true");
        earlier.main.geometry = QRect(100, 100, 800, 500);
        QString error;
        ASSERT_TRUE(Globals::PrefsWrite(earlier, &error)) << error.toStdString();
        // A week file in the current lists folder lets the main window show a week, as a normal
        // start does.
        home.write(earlier.paths.currentListsFolder() + QStringLiteral("/shipping.txt"),
                   readDataFile(QStringLiteral("mainwindow/this-week.txt")));
    }
    // Three starts in a row: each reads what the previous quit wrote, so a shrink by the menu bar
    // would show from the second start on.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        Session session(home.paths());
        Program program(session);
        FakePrompter prompter;
        FakeSoundPlayer sounds;
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        program.app().Open();
        MainWindow &window = program.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, VARNOLT_WAIT_TIMEOUT_MS));
        // Both the central widget and contentSize must be 800x500, the size without the menu bar.
        EXPECT_EQ(window.centralWidget()->size(), QSize(800, 500));
        EXPECT_EQ(window.contentSize(), QSize(800, 500));

        program.menu().item(u"FileQuit")->trigger();
        Session next(home.paths());
        Globals::PrefsRead(next);
        // The settings keep width and height as strings.
        EXPECT_EQ(next.prefs.wWide, QStringLiteral("800"));
        EXPECT_EQ(next.prefs.wHigh, QStringLiteral("500"));
    }
}

} // namespace
