/*
 * Drives each of the program's alerts down the same path its command takes and checks the words it
 * shows. It then checks that alert headings and plain names can be dragged over with the mouse and
 * copied exactly. The fixture serves the distributor's pages on a loopback server before each
 * test. The update alerts depend on that server's answers, so a case sets its routes before it
 * triggers an action, and the loop resets them afterwards. Each case opens its alert through a
 * std::function that either returns the dialog it built or finds the window the action opened. The
 * test then reads the labels by object name and the buttons by position.
 */
#include "support/gui/AlertFixture.h"
#include "support/gui/KeyInput.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ShownText.h"

#include "core/output/PullListPreparation.h"
#include "core/platform/Feedback.h"
#include "core/platform/SingleInstance.h"
#include "gui/calendar/iCalExportWindow.h"
#include "gui/mail/EmailAlert.h"
#include "gui/mail/EmailSettings.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/prefs/PrefsAlert.h"
#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdateNeeded.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/AlertSheet.h"
#include "gui/widgets/AlertText.h"
#include "gui/widgets/DeleteConfirm.h"
#include "gui/widgets/MessageAlert.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The program's alerts, each made and shown the way its command shows it.
class AlertTexts : public AlertFixture
{
public:
    // The base fixture's setup runs first. The loopback server then gets the distributor's default
    // routes, which the update and data-file checks read. The word-check loop restores these same
    // routes after every case, so each case starts from the state SetUp leaves.
    void SetUp() override
    {
        AlertFixture::SetUp();
        serveDistributor(server);
    }
};

// An alert and the words it shows: each label by its name, and the buttons left to right.
struct Worded
{
    // Passed to SCOPED_TRACE, so a failed expectation names the alert it came from.
    const char *name;
    // Opens the alert and returns it, or null if no window appeared. The test deletes the returned
    // dialog before moving to the next case.
    std::function<QDialog *(AlertTexts &)> show;
    // Pairs of a text control's object name and the exact text it must show. Each pair is looked
    // up by name, so their order carries no meaning.
    QList<std::pair<const char *, QString>> labels;
    // Captions of the visible push buttons only, expected in left-to-right order.
    QStringList buttons;
};


// Collects the dialog's visible push buttons (findChildren searches all descendants), sorts them
// by x and returns their captions. x is relative to each button's own parent, so the order is
// meaningful when the buttons share one container, as a button row does.
QStringList buttonsLeftToRight(const QDialog &alert)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : alert.findChildren<QPushButton *>())
        if (button->isVisible())
            buttons << button;
    // For example, Cancel at x 200 and OK at x 290 give {Cancel, OK}. std::sort is not stable, so
    // two buttons at the same x come back in no fixed order.
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QStringList captions;
    for (const QPushButton *button : buttons)
        captions << button->text();
    return captions;
}

// Every alert shows its words exactly as they were written for it: letters, apostrophes,
// quotation marks and dashes. Paragraphs are apart by an empty line.
TEST_F(AlertTexts, EachAlertShowsItsOwnWords)
{
    // The three nothing-selected cases differ only in the command the sheet is shown for, so this
    // returns one opener per command. showCommand both fills and shows the sheet.
    const auto nothingSelected = [](PullListCommand command) {
        return [command](AlertTexts &t) -> QDialog * {
            auto *alert = new NoChecksWindow(t.feedback, &t.window);
            alert->showCommand(command);
            return alert;
        };
    };
    // Builds the expected heading and message for a verb. For "print" the heading reads "Sorry,
    // but there's nothing for me to print!". The e-mail case passes "email" without a hyphen,
    // since that is the word the sheet shows.
    const auto nothingSelectedWords = [](const char *verb) {
        return QList<std::pair<const char *, QString>>{
            {"HeadingText", QStringLiteral("Sorry, but there's nothing for me to %1!").arg(QLatin1String(verb))},
            {"MessageText", QStringLiteral("Would that I could - but you haven't selected anything for me to %1. "
                                           "Check the items you're interested in and try again.")
                                .arg(QLatin1String(verb))}};
    };
    // Cases run in order in one fixture. The update cases rely on the routes each one sets just
    // before triggering its action.
    const Worded alerts[] = {
        {"calendar export",
         [](AlertTexts &t) -> QDialog * {
             // The export window is built and then shown by its own method, as the export command
             // does.
             auto *alert = new iCalExportWindow(t.feedback, &t.window);
             // showExported fills the success texts and shows the window in one call.
             alert->showExported();
             return alert;
         },
         {{"StaticText1", QStringLiteral("Your iCal export was successful!")},
          {"InfoText", QStringLiteral("Your new comic selections have been added to your Varnolt calendar!")}},
         {QStringLiteral("OK")}},
        {"nothing selected, save", nothingSelected(PullListCommand::Save), nothingSelectedWords("save"),
         {QStringLiteral("OK")}},
        {"nothing selected, print", nothingSelected(PullListCommand::Print), nothingSelectedWords("print"),
         {QStringLiteral("OK")}},
        {"nothing selected, e-mail", nothingSelected(PullListCommand::Email), nothingSelectedWords("email"),
         {QStringLiteral("OK")}},
        {"e-mail address", [](AlertTexts &t) { return shown(new EmailAlert(&t.window)); },
         {{"HeadingText", QStringLiteral("You didn't enter a valid email address!")},
          {"MessageText", QStringLiteral("I have to have a valid email address to work with before I can send "
                                         "your message. Please go back and enter a valid email address into "
                                         "\"To:\" field.")}},
         {QStringLiteral("OK")}},
        {"e-mail address, preferences",
         [](AlertTexts &t) -> QDialog * {
             // Built unshown so the message can be switched first.
             auto *alert = new EmailAlert(&t.window);
             // Swaps in the preferences variant, which replaces the closing sentence of the
             // default message checked by the previous case.
             alert->setMessageText(EmailAlert::PreferencesMessage);
             // shown() makes it visible and returns it, so the visibility check below holds.
             return shown(alert);
         },
         {{"HeadingText", QStringLiteral("You didn't enter a valid email address!")},
          {"MessageText", QStringLiteral("I have to have a valid email address to work with before I can send "
                                         "your message. Please go back and enter a valid email address in the "
                                         "Preferences.")}},
         {QStringLiteral("OK")}},
        // Its message names this program's own Preferences, which its OK opens.
        {"e-mail settings", [](AlertTexts &t) { return shown(new EmailSettings(&t.window)); },
         {{"HeadingText", QStringLiteral("Your system-wide email settings are incomplete!")}},
         {QStringLiteral("Cancel"), QStringLiteral("OK")}},
        {"delete an archive", [](AlertTexts &t) { return shown(new DeleteConfirm(t.feedback, &t.window)); },
         {{"StaticText1", QStringLiteral("You are about to delete a release archive!")},
          {"StaticText2", QStringLiteral("It looks as though you want to delete a list archive. Once deleted, it "
                                         "will be unrecoverable. Are you sure you want to do this?")}},
         {QStringLiteral("Cancel"), QStringLiteral("OK")}},
        {"delete a keyword",
         [](AlertTexts &t) -> QDialog * {
             // The same delete dialog serves archives and favorites entries.
             auto *alert = new DeleteConfirm(t.feedback, &t.window);
             // Favorites mode rewrites both texts, and it is set before showing, so the first
             // visible state already holds the favorites wording.
             alert->setFavoritesMode();
             return shown(alert);
         },
         {{"StaticText1", QStringLiteral("You are about to delete a favorites entry!")},
          {"StaticText2", QStringLiteral("It looks as though you want to delete a favorites entry. Once deleted, "
                                         "it will be unrecoverable. Are you sure you want to do this?")}},
         {QStringLiteral("Cancel"), QStringLiteral("OK")}},
        {"old preferences", [](AlertTexts &) -> QDialog * { return PrefsAlert::showAlert(); },
         {{"StaticText1", QStringLiteral("Cripes! Your Preferences have been eaten!")},
          {"MessageText1",
           QStringLiteral("But they were eaten on purpose, at least!\n\n"
                          "But yes, I did some totally new retooling of the preferences setup, and as a result, "
                          "your old preferences are useless. This being the case, you'll have to open up the "
                          "Preferences and set things to right again.\n\n"
                          "The good news is that all your other stuff is still 110% functional \u2014 you haven't "
                          "lost any Favorites or Exlusions, or anything like that. This is JUST the application "
                          "preferences we're talking about.\n\n"
                          "Yes, it's a pain in the butt, and I'm sorry for that. Just trust me that this change "
                          "was made in the best interests of Varnolt.\n\n"
                          "We're still friends and all that, right?\n\n"
                          "Right?")}},
         {QStringLiteral("Still Friends")}},
        {"no data files",
         [](AlertTexts &t) -> QDialog * {
             // The alert is not returned by the call, so it is found afterwards among the open
             // windows by its type.
             t.updates->showNoDataFilesAlert({});
             return openWindow<NoDataFilesAlert>();
         },
         {{"StaticText1", QStringLiteral("There are no current comic release data files installed!")},
          {"StaticText2",
           QStringLiteral("I need to log onto the internet and download the necessary comic book release text files "
                          "from the Diamond Comic Distributor's server. Without these files, I won't be able to "
                          "help you create a custom pull list.\n\n"
                          "The files I need are just plain text files that contain the current week's list of "
                          "comic book releases as well as comic books that are expected to be released next "
                          "week.\n\n"
                          "For the security minded, no data will be transmitted from your system \u2014 I just "
                          "have to download the text files to your computer so I can perform my task. Again, "
                          "without these files, I can't show you a list of comics.\n\n"
                          "Do you want me to retrieve the necessary files?")}},
         {QStringLiteral("Quit"), QStringLiteral("OK")}},
        {"version check",
         [](AlertTexts &t) -> QDialog * {
             // Hang leaves the version request unanswered, which holds the check window at its
             // "Connecting to server..." status while it is read.
             t.server.route(VersionPath, {200, "", LoopbackHttpServer::Behaviour::Hang});
             // Starts the update check as its menu command does. It opens the check window without
             // waiting for the server.
             t.updates->AppleCheckforUpdates_Action();
             // Found by type, since the action does not hand the window back.
             return openWindow<UpdateCheckWindow>();
         },
         {{"StaticText1", QStringLiteral("You are currently using Varnolt v1.5.")},
          {"StaticText2", QStringLiteral("Please wait while I check for an update...")},
          {"StatusText", QStringLiteral("Connecting to server...")}},
         {QStringLiteral("Cancel")}},
        {"a new version",
         [](AlertTexts &t) -> QDialog * {
             // The server answers a version above the running 1.5, so the check ends in the
             // update-needed alert, whose message quotes 1.6.
             t.server.route(VersionPath, QByteArray("1.6"));
             t.updates->AppleCheckforUpdates_Action();
             (void)QTest::qWaitFor([] { return openWindow<UpdateNeeded>() != nullptr; }, VARNOLT_WAIT_TIMEOUT_MS);
             // Looked up again after the wait. If the alert never opened within the timeout this
             // returns null, and the loop reports "not shown".
             return openWindow<UpdateNeeded>();
         },
         {{"StaticText1", QStringLiteral("A new version of Varnolt is available.")},
          {"MessageText", QStringLiteral("Varnolt version 1.6 is ready for download! Click the \"Download\" "
                                         "button below to get the new release.")}},
         {QStringLiteral("Cancel"), QStringLiteral("Download")}},
        {"the same version",
         [](AlertTexts &t) -> QDialog * {
             // An answer equal to the running version leads to the no-update window instead.
             t.server.route(VersionPath, QByteArray("1.5"));
             t.updates->AppleCheckforUpdates_Action();
             (void)QTest::qWaitFor([] { return openWindow<NoUpdateWindow>() != nullptr; }, VARNOLT_WAIT_TIMEOUT_MS);
             // Both no-update cases find the same window type. This works only because the loop
             // deletes each case's alert before the next case runs.
             return openWindow<NoUpdateWindow>();
         },
         {{"StaticText2", QStringLiteral("Your copy of of Varnolt is up to date.")},
          {"MessageText", QStringLiteral("This copy Varnolt is the most recent version, but be sure to check again "
                                         "at a later date to ensure you're always using the latest release.")}},
         {QStringLiteral("OK")}},
        {"data-file check",
         [](AlertTexts &t) -> QDialog * {
             // The data-file page request hangs, holding the data-file window at "Connecting..."
             // while it is read.
             t.server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Hang});
             t.updates->AppleCheckforDataFileUpdates_Action();
             return openWindow<DataFileUpdate>();
         },
         {{"StaticText1", QStringLiteral("Checking for updated comic release files.")},
          {"StaticText2", QStringLiteral("Please wait while I check for newer data files...")},
          {"StatusText", QStringLiteral("Connecting...")}},
         {QStringLiteral("Cancel")}},
        {"data files up to date",
         [](AlertTexts &t) -> QDialog * {
             // The week the distributor's page offers is the one installed.
             t.home.write(t.paths.shippingFile(), readDataFile(QStringLiteral("updates/old-shipping.txt"))
                                                      .replace("March 9, 2005", "March 16, 2005"));
             // The installed file now names the offered week, so the check finds nothing newer. It
             // reuses the no-update window with data-file wording.
             t.updates->AppleCheckforDataFileUpdates_Action();
             (void)QTest::qWaitFor([] { return openWindow<NoUpdateWindow>() != nullptr; }, VARNOLT_WAIT_TIMEOUT_MS);
             return openWindow<NoUpdateWindow>();
         },
         {{"StaticText2", QStringLiteral("Your comic release data files are up to date.")},
          {"MessageText", QStringLiteral("You're already using the most recent comic release data files, but check "
                                         "again later to make sure you're using the most recent data.")}},
         {QStringLiteral("OK")}},
        {"download",
         [](AlertTexts &t) -> QDialog * {
             // Hanging again keeps the download window at its first status.
             t.server.route(PagePath, {200, "", LoopbackHttpServer::Behaviour::Hang});
             // Opens the download window directly, without a check first.
             t.updates->showDataDownloadWindow();
             return openWindow<DataDownloadWindow>();
         },
         {{"StaticText1", QStringLiteral("Downloading comic release data files.")},
          {"StaticText2", QStringLiteral("Please wait while I download and install the data files.")},
          {"StatusText", QStringLiteral("Connecting...")}},
         {QStringLiteral("Cancel")}},
    };
    // All cases share one fixture, so each must leave no window and no custom route behind.
    for (const Worded &c : alerts) {
        SCOPED_TRACE(c.name);
        // QPointer turns null if the dialog is destroyed, so the assertion below stops the case
        // instead of touching a deleted widget.
        QPointer<QDialog> alert = c.show(*this);
        ASSERT_TRUE(alert) << "not shown";
        EXPECT_TRUE(alert->isVisible());
        for (const auto &[name, words] : c.labels) {
            // Looked up by object name. A missing label stops this case with its name.
            const QWidget *label = textControl(alert, QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(label->isVisible()) << name;
            // Compared whole as displayed, so every apostrophe, quotation mark, dash and paragraph
            // break must match.
            EXPECT_EQ(shownText(alert, QString::fromLatin1(name)), words) << name;
        }
        EXPECT_EQ(buttonsLeftToRight(*alert), c.buttons);
        // Deleted now rather than at test end, so a later lookup by window type cannot find this
        // alert.
        delete alert.data();
        // Drops routes a case added, such as a hanging path or a version answer, and puts back the
        // distributor's defaults from SetUp.
        server.clearRoutes();
        serveDistributor(server);
    }
}

// What the clipboard holds once the text is dragged over from its first character to past its
// last and copied with the keyboard.
QString draggedOverAndCopied(AlertText *text)
{
    // Cleared first so a failed copy yields an empty string rather than text from an earlier case.
    QGuiApplication::clipboard()->clear();
    // Mouse events go to the viewport, the widget that paints the text.
    QWidget *surface = text->viewport();
    // Pressing at (0, 2) lands left of the first character on the first line. Releasing at the
    // bottom-right corner passes the last character, so the drag covers the whole text however
    // many lines it wraps to.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(0, 2));
    QTest::mouseMove(surface, surface->rect().bottomRight());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, surface->rect().bottomRight());
    // The copy goes through the keyboard shortcut, so it copies whatever the drag selected.
    pressKey(Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// One heading scenario: how to open the sheet and whether its heading is expected to wrap.
struct HeadingCase
{
    // Becomes the instance's test name through the name generator below.
    const char *name;
    std::function<AlertSheet *(AlertTexts &)> show;
    bool wraps; // shown on more than one line
};

// Parameterised over HeadingCase. It inherits the alert fixture, so the server and parent window
// are set up as for the word checks.
class AlertHeading : public AlertTexts, public ::testing::WithParamInterface<HeadingCase>
{
};

// A heading, which may name a file, is selected with the mouse and copied as the message is:
// exactly as it was given, wherever it wraps, a no-break space kept.
TEST_P(AlertHeading, IsSelectedWithTheMouseAndCopiedAsGiven)
{
    QPointer<AlertSheet> alert = GetParam().show(*this);
    ASSERT_TRUE(alert);
    // Waits until the window is exposed so layout is done before heights are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert, VARNOLT_WAIT_TIMEOUT_MS));
    // Activated so the key presses below reach this alert.
    activate(alert);
    // Sheets name their heading control differently, so this tries HeadingText first.
    auto *heading = qobject_cast<AlertText *>(textControl(alert, QStringLiteral("HeadingText")));
    if (!heading)
        heading = qobject_cast<AlertText *>(textControl(alert, QStringLiteral("StaticText1")));
    ASSERT_NE(heading, nullptr);
    // The copy check compares against headingText(), so the label must already show that exact
    // string.
    ASSERT_EQ(heading->text(), alert->headingText());
    // A label taller than one and a half line spacings counts as wrapped. With a spacing of 16 the
    // threshold is 24 pixels: one line (16) reads false and two (32) read true.
    EXPECT_EQ(heading->height() > heading->fontMetrics().lineSpacing() * 3 / 2, GetParam().wraps)
        << "a heading " << heading->height() << " pixels high";

    // The drag covers the whole heading, so the copy must equal the given heading with every
    // character, wrap point and no-break space intact.
    EXPECT_EQ(draggedOverAndCopied(heading).toStdString(), alert->headingText().toStdString());

    // Selecting it leaves the keys as they were: Return still presses the default button.
    QSignalSpy finished(alert.data(), &QDialog::finished);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(finished.size(), 1) << "Return did not close the alert";
}

// Empty prefix. The trailing lambda names each instance from its case's name field.
INSTANTIATE_TEST_SUITE_P(
    , AlertHeading,
    ::testing::Values(
        // A name long enough to wrap, with a no-break space in it.
        HeadingCase{"OfTheReplaceQuestion",
                    [](AlertTexts &t) -> AlertSheet * {
                        // The path under the temporary home is long enough to wrap, and it joins
                        // some words with no-break spaces that the copy must keep.
                        auto *alert = new ReplaceAlert(
                            t.home.root() + QStringLiteral("/Pull List For 07-13-2005 of a reader who keeps many "
                                                           "lists\u00A0of\u00A0the same week.rtf"),
                            &t.window);
                        alert->show();
                        return alert;
                    },
                    true},
        HeadingCase{"OfAReportedFailure",
                    [](AlertTexts &t) -> AlertSheet * {
                        // A short heading in curly quotes that fits on one line. The second
                        // argument is the message.
                        auto *alert = new MessageAlert(QStringLiteral("\u201Cold list. v2.rtf\u201D could not be saved."),
                                                       QStringLiteral("Permission denied"), &t.window);
                        alert->show();
                        return alert;
                    },
                    false},
        HeadingCase{"OfASheet",
                    [](AlertTexts &t) -> AlertSheet * {
                        // This sheet fills and shows its heading through showCommand, as in the
                        // word checks.
                        auto *alert = new NoChecksWindow(t.feedback, &t.window);
                        alert->showCommand(PullListCommand::Print);
                        return alert;
                    },
                    false}),
    [](const auto &info) { return std::string(info.param.name); });

// A name that can turn nothing around it (a plain path, a file's name) goes into the alert as
// it is: dragged over from its first character to past its last and copied, the sentence holds
// the name exactly as a terminal or a file dialog takes it back, and nothing beside.
struct PlainNameCase
{
    // Printed by PrintTo and used as the instance name.
    const char *name;
    std::function<AlertSheet *(AlertTexts &)> show;
    const char *text;                             // the text dragged over
    std::function<QString(AlertTexts &)> copied; // what the copy holds
};

// gtest finds this overload to print a parameter in failure output. Printing only the name keeps
// the std::function members out.
void PrintTo(const PlainNameCase &row, std::ostream *os)
{
    *os << row.name;
}

// Parameterised over PlainNameCase with the same alert fixture.
class APlainName : public AlertTexts, public ::testing::WithParamInterface<PlainNameCase>
{
};

TEST_P(APlainName, IsCopiedAsItIs)
{
    QPointer<AlertSheet> alert = GetParam().show(*this);
    ASSERT_TRUE(alert);
    // Uses QTest's default wait timeout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    activate(alert);
    // The case names the control, since the name sits in the heading for one alert and in the
    // message for another.
    auto *text = qobject_cast<AlertText *>(textControl(alert, QString::fromLatin1(GetParam().text)));
    ASSERT_NE(text, nullptr);

    // The expected text is built from the fixture, since it may depend on the temporary home's
    // paths, as the lock case's does.
    EXPECT_EQ(draggedOverAndCopied(text).toStdString(), GetParam().copied(*this).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    , APlainName,
    ::testing::Values(
        PlainNameCase{"InTheReplaceQuestion",
                      [](AlertTexts &t) -> AlertSheet * {
                          // The heading quotes only the file's name in curly quotes, not its
                          // folder.
                          auto *alert = new ReplaceAlert(t.home.root() + QStringLiteral("/Pull List For 07-13-2005.rtf"),
                                                         &t.window);
                          alert->show();
                          return alert;
                      },
                      "HeadingText",
                      [](AlertTexts &) { return QStringLiteral("\u201CPull List For 07-13-2005.rtf\u201D already exists."); }},
        PlainNameCase{"InTheLockAlert",
                      [](AlertTexts &t) -> AlertSheet * {
                          // A folder stands where the lock file belongs.
                          EXPECT_TRUE(QDir().mkpath(SingleInstance::lockPath(t.paths)));
                          // A folder sits at the lock path, so acquire reports Undecided rather
                          // than taking the lock.
                          SingleInstance instance(t.paths);
                          EXPECT_EQ(instance.acquire(), SingleInstance::Result::Undecided);
                          // The instance supplies the heading and message the alert shows.
                          auto *alert = new MessageAlert(instance.heading(), instance.message(), &t.window);
                          // The command is set apart from the message, so the copied message ends
                          // at its colon and holds no command.
                          alert->setCommand(instance.command());
                          alert->show();
                          return alert;
                      },
                      "MessageText",
                      [](AlertTexts &t) {
                          // The expected message with the lock path filled in, quoted the way a
                          // terminal or file dialog would take it back.
                          return QStringLiteral("Its lock file \u201C%1\u201D is a folder, not a file. This copy quits "
                                                "now. If Varnolt is not running, remove it with this command in a "
                                                "terminal and start Varnolt again:")
                              .arg(SingleInstance::lockPath(t.paths));
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
