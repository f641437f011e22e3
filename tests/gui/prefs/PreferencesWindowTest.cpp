/*
 * Drives the preferences window through PrefsCommands on a Session kept in a temporary home
 * folder. The tests cover the first opening and pane slides, how stored flag and popup texts
 * appear and are written back, and how closing stores the controls into session->prefs, rewrites
 * the prefs file and recounts the selection totals. A failed write is checked through a fake
 * prompter, along with Ctrl+W, enabling, masking and layout. Each test gets a fresh fixture: the
 * settings are read in SetUp and any window the commands still hold is deleted in TearDown. Pane
 * slides and closes finish on the event loop, so the tests wait for them with ASSERT_EVENTUALLY.
 */
#include "gui/platform/Resources.h"
#include "gui/prefs/PrefsCommands.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/prefs/PrefsFile.h"
#include "core/selection/SelectionTotals.h"

#include "support/FakePrompter.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace varnolt;
using test::TempHome;

namespace {

class PreferencesWindowTest : public ::testing::Test
{
protected:
    TempHome home;
    // Declared after home because it is built from home's paths. Members are built in declaration
    // order, so moving this line above home would use paths that do not exist yet.
    std::unique_ptr<Session> session = std::make_unique<Session>(home.paths());
    // Holds a reference to *session, so it must come after session and be destroyed before it.
    // Reverse declaration order gives exactly that.
    std::unique_ptr<PrefsCommands> prefs = std::make_unique<PrefsCommands>(*session);

    void SetUp() override
    {
        session->paths.createFolders();
        Globals::PrefsRead(*session);
    }

    void TearDown() override
    {
        // Removes a window left open by a test. Deleting a null pointer does nothing.
        delete prefs->window();
    }

    PreferencesWindow *openWindow()
    {
        PreferencesWindow *w = prefs->open();
        EXPECT_TRUE(w->isVisible());
        return w;
    }

    // Closes the window as its close box does and waits until it is gone.
    void closeWindow(PreferencesWindow *w)
    {
        // The QPointer turns null only when the widget is destroyed. Waiting on it therefore
        // proves that closing deletes the window rather than just hiding it.
        QPointer<PreferencesWindow> guard(w);
        w->close();
        ASSERT_EVENTUALLY(guard.isNull());
    }

    template <typename T>
    static T *control(QWidget *w, const char *name)
    {
        // Looks the control up by object name. A missing one is reported by name, and the null
        // pointer is still returned.
        T *c = w->findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Leaves out the toolbar, so the expected pane heights do not depend on the style's toolbar.
    static int shownPaneHeight(PreferencesWindow *w) { return w->height() - w->toolbarHeight(); }

    std::optional<QStringList> fileFields() const
    {
        // Reads the prefs file back from disk and splits it into its fields with the same decoder
        // the application uses.
        return PrefsFile::decode(home.read(session->paths.prefsFile()));
    }

    // The settings as the file should hold them: the geometry is the main window's.
    QStringList expectedFileFields() const
    {
        // The file stores the main window's geometry, not the geometry kept in the settings.
        // Fields 7 to 10 take width, height, y and x in that order, so a main window at QRect(10,
        // 20, 700, 600) gives "700", "600", "20", "10".
        QStringList fields = session->prefs.fields();
        const QRect &g = session->main.geometry;
        fields[7] = QString::number(g.width());
        fields[8] = QString::number(g.height());
        fields[9] = QString::number(g.y());
        fields[10] = QString::number(g.x());
        return fields;
    }
};

TEST_F(PreferencesWindowTest, FirstOpeningShowsTheGeneralPaneFortyPixelsBelowCentre)
{
    PreferencesWindow *w = openWindow();
    EXPECT_EQ(w->windowTitle(), "General");
    EXPECT_EQ(w->currentPane(), PreferencesWindow::General);
    EXPECT_EQ(w->width(), 387);
    EXPECT_EQ(shownPaneHeight(w), 174);

    // The window is centred as if its pane were 350 pixels high, not the 174 pixels shown, and
    // then moved 40 pixels down.
    const QRect centred = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, QSize(387, w->toolbarHeight() + 350),
        QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(w->pos(), centred.topLeft() + QPoint(0, 40));

    // A close box and nothing else: no minimise or zoom button, no resizing.
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what stop the user from resizing.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    // Each item's picture is the one its getter hands out.
    const char *const captions[] = {"General", "Interface", "Output", "Updating", "Email"};
    const QPixmap *pictures[] = {Resources::GeneralImage(), Resources::InterfaceImage(),
                                 Resources::OutputImage(), Resources::UpdateImage(),
                                 Resources::MailImage()};
    for (int i = 0; i < 5; ++i) {
        // Toolbar items are named ToolbarItem1 to ToolbarItem5, so index i maps to item i + 1.
        auto *item = control<QAction>(w, QStringLiteral("ToolbarItem%1").arg(i + 1).toLatin1());
        EXPECT_EQ(item->text(), captions[i]);
        EXPECT_TRUE(item->isEnabled());
        ASSERT_NE(pictures[i], nullptr) << captions[i];
        // Renders the icon at the picture's own size, so the images can be compared pixel for
        // pixel.
        EXPECT_EQ(item->icon().pixmap(pictures[i]->size()).toImage(), pictures[i]->toImage())
            << captions[i];
    }
}

// Each toolbar item slides the window to its pane's height; the page and the title change
// only when the slide is over.
TEST_F(PreferencesWindowTest, ToolbarItemsSlideToEachPane)
{
    struct PaneCase
    {
        const char *item;
        const char *title;
        int height;
    };
    // The last two cases pick General twice in a row. Picking the pane already shown must still
    // emit paneShown once and keep the geometry unchanged.
    const PaneCase cases[] = {
        {"ToolbarItem4", "Updating", 84}, {"ToolbarItem5", "Email", 222},
        {"ToolbarItem2", "Interface", 140}, {"ToolbarItem3", "Output", 162},
        {"ToolbarItem1", "General", 174}, {"ToolbarItem1", "General", 174}, // same pane again
    };
    PreferencesWindow *w = openWindow();
    const QPoint topLeft = w->geometry().topLeft();
    QSignalSpy shown(w, &PreferencesWindow::paneShown);
    for (const PaneCase &c : cases) {
        const int before = w->currentPane();
        // Taken before the trigger, so the wait below counts only this item's paneShown.
        const int count = shown.count();
        control<QAction>(w, c.item)->trigger();
        // The old pane can only be checked while the slide is still running. If the title has
        // already changed, the slide is over and the check is skipped.
        if (w->windowTitle() != c.title) {
            EXPECT_EQ(w->currentPane(), before) << c.title << ": the old pane stays while sliding";
        }
        ASSERT_EVENTUALLY(shown.count() == count + 1);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(PreferencesWindow::paneTitle(w->currentPane()), c.title);
        EXPECT_EQ(shownPaneHeight(w), c.height) << c.title;
        EXPECT_EQ(w->width(), 387) << c.title;
        // The slide keeps the top-left corner fixed, so only the height changes.
        EXPECT_EQ(w->geometry().topLeft(), topLeft) << c.title << ": the top-left corner stays";
        EXPECT_TRUE(control<QAction>(w, c.item)->isChecked()) << c.title;
    }
}

TEST_F(PreferencesWindowTest, ThePaneIsRememberedForTheRunOnly)
{
    PreferencesWindow *w = openWindow();
    // Waits for the slide to finish, because the pane only changes at its end.
    control<QAction>(w, "ToolbarItem4")->trigger();
    ASSERT_EVENTUALLY(w->currentPane() == PreferencesWindow::Updating);
    closeWindow(w);

    // The same PrefsCommands reopens the window on the pane it last showed, at that pane's height.
    w = openWindow();
    EXPECT_EQ(w->currentPane(), PreferencesWindow::Updating);
    EXPECT_EQ(w->windowTitle(), "Updating");
    EXPECT_EQ(shownPaneHeight(w), 84);
    closeWindow(w);

    // A new session over the same home reads the same file. Only the remembered pane is lost, so
    // the fresh window opens on General.
    Session restarted(home.paths());
    Globals::PrefsRead(restarted);
    PrefsCommands restartedCommands(restarted);
    PreferencesWindow *fresh = restartedCommands.open();
    EXPECT_EQ(fresh->currentPane(), PreferencesWindow::General);
    // TearDown only deletes the fixture's own window, so this one is deleted here.
    delete fresh;
}

TEST_F(PreferencesWindowTest, FlagsShowAsTicksAndAreWrittenBackInLowerCase)
{
    struct FlagCase
    {
        const char *stored;
        bool ticked;
        const char *written;
    };
    // The cases show that only "true", in any letter case, gives a tick; "yes" and " true" with
    // its leading blank do not. Every value is written back as either "true" or "false".
    const FlagCase cases[] = {
        {"", false, "false"},     {"false", false, "false"}, {"true", true, "true"},
        {"TRUE", true, "true"},   {"tRuE", true, "true"},    {"yes", false, "false"},
        {" true", false, "false"},
    };
    const char *const checks[] = {"AppUpdateCheck",   "FileUpdateCheck",     "UseSoundsCheck",
                                  "RememSizeCheck",   "RememPosCheck",       "SelectFavsCheck",
                                  "DivideByPubCheck", "CloseFavsCheck",      "IncludePriceCheck",
                                  "IncludeCodeCheck", "IncludeSummaryCheck", "RememSelectionsCheck",
                                  "UseAuthCheck"};
    // Pointers to members, in the same order as checks, so index k pairs a checkbox with its
    // setting.
    QString PrefsRecord::*const settings[] = {
        &PrefsRecord::AppUpdateCheckValue,       &PrefsRecord::FileUpdateCheckValue,
        &PrefsRecord::UseSoundsCheckValue,       &PrefsRecord::RememSizeCheckValue,
        &PrefsRecord::RememPosCheckValue,        &PrefsRecord::SelectFavsCheckValue,
        &PrefsRecord::DivideByPubCheckValue,     &PrefsRecord::CloseFavsCheckValue,
        &PrefsRecord::IncludePriceCheckValue,    &PrefsRecord::IncludeCodeCheckValue,
        &PrefsRecord::IncludeSummaryCheckValue,  &PrefsRecord::RememSelectionsCheckValue,
        &PrefsRecord::UseAuthenticationCheckValue};
    for (const FlagCase &c : cases) {
        // Every flag gets the case's text but one, which gets the opposite, so a control
        // bound to the wrong setting shows.
        for (size_t odd = 0; odd < std::size(checks); ++odd) {
            // For example, with "TRUE" and odd = 3, every flag is "TRUE" except
            // RememSizeCheckValue, which gets "false".
            for (size_t k = 0; k < std::size(checks); ++k)
                session->prefs.*settings[k] =
                    QString::fromLatin1(k == odd ? (c.ticked ? "false" : "true") : c.stored);
            PreferencesWindow *w = openWindow();
            for (size_t k = 0; k < std::size(checks); ++k)
                EXPECT_EQ(control<QCheckBox>(w, checks[k])->isChecked(), k == odd ? !c.ticked : c.ticked)
                    << "stored \"" << c.stored << "\", " << checks[k];
            closeWindow(w);
            // Closing writes each flag back in lower case, so "TRUE" becomes "true". The odd flag
            // keeps its opposite value.
            for (size_t k = 0; k < std::size(checks); ++k)
                EXPECT_EQ(session->prefs.*settings[k],
                          k == odd ? (c.ticked ? "false" : "true") : c.written)
                    << "stored \"" << c.stored << "\", " << checks[k];
        }
    }
}

TEST_F(PreferencesWindowTest, StartUpTabPopup)
{
    struct TabCase
    {
        const char *stored;
        int shown;
    };
    // The popup has items 0 to 7. Empty, letters, "8", "12" and "-1" all show item 0, while "3.9"
    // shows 3 and " 2" shows 2.
    const TabCase cases[] = {{"", 0},  {"abc", 0}, {"0", 0}, {"7", 7},  {"3.9", 3},
                             {"5", 5}, {"12", 0},  {"8", 0}, {"-1", 0}, {" 2", 2}};
    for (const TabCase &c : cases) {
        session->prefs.TabChoicePopupValue = QString::fromLatin1(c.stored);
        PreferencesWindow *w = openWindow();
        auto *popup = control<QComboBox>(w, "TabChoicePopup");
        EXPECT_EQ(popup->currentIndex(), c.shown) << c.stored;
        closeWindow(w);
        // Closing stores the shown index as a number, so a value that could not be read comes back
        // as "0".
        EXPECT_EQ(session->prefs.TabChoicePopupValue, QString::number(c.shown)) << c.stored;
    }

    PreferencesWindow *w = openWindow();
    auto *popup = control<QComboBox>(w, "TabChoicePopup");
    ASSERT_EQ(popup->count(), 8);
    EXPECT_EQ(popup->itemText(0), "Dark Horse");
    EXPECT_EQ(popup->itemText(4), "Others");
    EXPECT_EQ(popup->itemText(5), "Wizard");
    // Chooses the last item. The stored value "7" confirms that "Related" sits at index 7.
    popup->setCurrentIndex(popup->findText(QStringLiteral("Related")));
    closeWindow(w);
    EXPECT_EQ(session->prefs.TabChoicePopupValue, "7");
}

// Typing into the controls, then closing: the settings hold what was typed, the file holds
// the settings, and the window said so.
TEST_F(PreferencesWindowTest, ClosingStoresWhatWasTypedAndWritesTheFile)
{
    // A known main-window geometry, so file fields 7 to 10 can be checked by value below.
    session->main.geometry = QRect(10, 20, 700, 600);
    PreferencesWindow *w = openWindow();
    QSignalSpy saved(w, &PreferencesWindow::settingsSaved);
    QTest::keyClicks(control<QLineEdit>(w, "TaxRateField"), QStringLiteral("8.25"));
    QTest::keyClicks(control<QLineEdit>(w, "DiscountField"), QStringLiteral("ten %"));
    control<QCheckBox>(w, "CloseFavsCheck")->click();
    QTest::keyClicks(control<QLineEdit>(w, "EmailNameField"), QStringLiteral("Zo"));
    // There is no key for the character, so it is inserted directly instead of typed.
    control<QLineEdit>(w, "EmailNameField")->insert(QStringLiteral("\u00eb")); // no key for it
    QTest::keyClicks(control<QLineEdit>(w, "EmailAddressField"), QStringLiteral("zoe@example.org"));
    QTest::keyClicks(control<QLineEdit>(w, "SMTPServerField"), QStringLiteral("smtp.example.org"));
    control<QCheckBox>(w, "UseAuthCheck")->click();
    QTest::keyClicks(control<QLineEdit>(w, "aUsernameField"), QStringLiteral("zoe"));
    QTest::keyClicks(control<QLineEdit>(w, "aPasswordField"), QStringLiteral("p4ss w"));
    control<QLineEdit>(w, "aPasswordField")->insert(QStringLiteral("\u00f6rd"));
    closeWindow(w);

    EXPECT_EQ(saved.count(), 1);
    const PrefsRecord &p = session->prefs;
    EXPECT_EQ(p.TaxRateFieldValue, "8.25");
    // The discount is not checked as a number: the text is kept as typed.
    EXPECT_EQ(p.DiscountFieldValue, "ten %") << "stored as typed, no message";
    EXPECT_EQ(p.CloseFavsCheckValue, "true");
    EXPECT_EQ(p.EmailNameFieldValue, QStringLiteral("Zo\u00eb"));
    EXPECT_EQ(p.EmailAddressFieldValue, "zoe@example.org");
    EXPECT_EQ(p.SMTPServerFieldValue, "smtp.example.org");
    EXPECT_EQ(p.UseAuthenticationCheckValue, "true");
    EXPECT_EQ(p.aUsernameFieldValue, "zoe");
    EXPECT_EQ(p.aPasswordFieldValue, QStringLiteral("p4ss w\u00f6rd"));

    const QStringList expected = expectedFileFields();
    EXPECT_EQ(expected.mid(7, 4), (QStringList{"700", "600", "20", "10"}));
    EXPECT_EQ(fileFields(), expected);
}

// The new tax and discount take effect as the window closes: the factors are recomputed from
// the typed texts, then the totals recounted with them.
TEST_F(PreferencesWindowTest, ClosingRecountsTheTotalsWithTheNewTaxAndDiscount)
{
    ReleaseListModel &list = session->main.listBox(2);
    // Two ticked rows give a base of 3.99 + 7.98 = 11.97. The unticked 2.50 is left out.
    list.setRows({ReleaseRow::make(QStringLiteral("Batman #1"), QStringLiteral("A1"),
                                   QStringLiteral("3.99")),
                  ReleaseRow::make(QStringLiteral("Robin #2"), QStringLiteral("A2"),
                                   QStringLiteral("7.98")),
                  ReleaseRow::make(QStringLiteral("Flash #3"), QStringLiteral("A3"),
                                   QStringLiteral("2.50"))});
    list.setTicks({true, true, false});
    // Computes the factors and counts before the window opens, so the totals start with no detail
    // line.
    Globals::GetTaxAndDiscount(*session);
    Globals::CountSelectedTitles(*session);
    ASSERT_EQ(session->selection.detailText(), SelectionTotals::NoDetail);

    struct Case
    {
        const char *tax;
        const char *discount;
        double taxFactor;
        double discountFactor;
        QString detail;
    };
    // With "8.25" and "10", the discount is 10% of 11.97 = 1.197, shown as $1.20. The tax is 8.25%
    // of the remaining 10.773, which is 0.889, shown as $0.89. Letters and an empty field both
    // leave the factors at 1.0.
    const Case cases[] = {
        {"8.25", "10", 1.0825, 1.10, "$11.97 base - $1.20 discount + $0.89 tax."},
        {"abc", "", 1.0, 1.0, SelectionTotals::NoDetail}, // letters: no factor, no message
    };
    for (const Case &c : cases) {
        PreferencesWindow *w = openWindow();
        // Created after opening, so it counts only the recount caused by this close.
        QSignalSpy recounted(&session->selection, &SelectionState::totalsChanged);
        control<QLineEdit>(w, "TaxRateField")->clear();
        QTest::keyClicks(control<QLineEdit>(w, "TaxRateField"), QString::fromLatin1(c.tax));
        control<QLineEdit>(w, "DiscountField")->clear();
        QTest::keyClicks(control<QLineEdit>(w, "DiscountField"), QString::fromLatin1(c.discount));
        EXPECT_EQ(recounted.count(), 0) << "nothing takes effect while the window is open";
        closeWindow(w);

        EXPECT_EQ(session->prefs.TaxRateFieldValue, c.tax);
        // Field 17 of the file holds the tax text. If the file cannot be decoded, value_or and
        // value give an empty string and the check fails.
        EXPECT_EQ(fileFields().value_or(QStringList()).value(17), c.tax) << "written";
        EXPECT_DOUBLE_EQ(session->tax, c.taxFactor) << c.tax;
        EXPECT_DOUBLE_EQ(session->discount, c.discountFactor) << c.discount;
        EXPECT_EQ(recounted.count(), 1) << c.tax;
        EXPECT_EQ(session->selection.detailText(), c.detail) << c.tax;
        // The tick count does not change with tax or discount.
        EXPECT_TRUE(session->selection.totalSelected().startsWith(QStringLiteral("2 out of 3")))
            << session->selection.totalSelected().toStdString();
    }
}

TEST_F(PreferencesWindowTest, ClosingWithoutChangesStillRewritesTheFile)
{
    PreferencesWindow *w = openWindow();
    QSignalSpy saved(w, &PreferencesWindow::settingsSaved);
    QSignalSpy recounted(&session->selection, &SelectionState::totalsChanged);
    // No file exists yet, so the close below is what creates it.
    ASSERT_FALSE(QFile::exists(session->paths.prefsFile()));
    closeWindow(w);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(recounted.count(), 1) << "and recounts";
    EXPECT_EQ(fileFields(), expectedFileFields());
}

TEST_F(PreferencesWindowTest, AFailedWriteIsReportedAndTheSettingsStayInForce)
{
    test::FakePrompter prompter;
    session->setPrompter(&prompter);
    // A folder where the file should be: the write fails for any user, root included.
    ASSERT_TRUE(QDir().mkpath(session->paths.prefsFile()));
    PreferencesWindow *w = openWindow();
    control<QLineEdit>(w, "TaxRateField")->setText(QStringLiteral("7"));
    closeWindow(w);
    ASSERT_EQ(prompter.messages.size(), 1);
    // A failed write shows one alert with a fixed heading and a non-empty reason.
    EXPECT_EQ(prompter.alerts.first().heading, QStringLiteral("Your settings could not be saved."));
    EXPECT_FALSE(prompter.alerts.first().message.isEmpty()) << "and why";
    // The typed value stays in the session's settings even though the write failed.
    EXPECT_EQ(session->prefs.TaxRateFieldValue, QStringLiteral("7"));
    // The prompter is local but session lives in the fixture, so the pointer is cleared before the
    // prompter is destroyed.
    session->setPrompter(nullptr);
}

TEST_F(PreferencesWindowTest, CtrlWClosesAndSavesFromAnyControl)
{
    // An empty name means no control takes focus: the window itself is activated.
    for (const char *focus : {"TaxRateField", "SelectFavsCheck", ""}) {
        // Cleared first, so the typed "6" becomes the whole stored value.
        session->prefs.TaxRateFieldValue.clear();
        PreferencesWindow *w = openWindow();
        QPointer<PreferencesWindow> guard(w);
        QSignalSpy saved(w, &PreferencesWindow::settingsSaved);
        QTest::keyClicks(control<QLineEdit>(w, "TaxRateField"), QStringLiteral("6"));
        if (*focus)
            test::focusOn(control<QWidget>(w, focus));
        else
            test::activate(w);
        test::pressKey(Qt::Key_W, Qt::ControlModifier);
        // Saving has already happened by the time the key press returns. Deleting the window
        // happens later, hence the wait on the next line.
        EXPECT_EQ(saved.count(), 1) << focus;
        ASSERT_EVENTUALLY(guard.isNull());
        EXPECT_EQ(session->prefs.TaxRateFieldValue, "6") << focus;
    }
}

TEST_F(PreferencesWindowTest, PlainWDoesNotClose)
{
    PreferencesWindow *w = openWindow();
    test::focusOn(control<QLineEdit>(w, "TaxRateField"));
    test::pressKey(Qt::Key_W);
    // A plain W goes into the focused field as text.
    EXPECT_EQ(control<QLineEdit>(w, "TaxRateField")->text(), "w");
    // Alt+W must not close the window either.
    test::pressKey(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PreferencesWindowTest, AuthenticationTickEnablesTheAccountControls)
{
    const char *const account[] = {"SMTP01", "SMTP02", "aUsernameField", "aPasswordField"};
    for (const char *stored : {"true", "TRUE", "false", ""}) {
        session->prefs.UseAuthenticationCheckValue = QString::fromLatin1(stored);
        session->prefs.aUsernameFieldValue = QStringLiteral("zoe");
        session->prefs.aPasswordFieldValue = QStringLiteral("secret");
        PreferencesWindow *w = openWindow();
        // The expected state comes from the same isTrue rule the application uses, so "TRUE"
        // counts as ticked.
        const bool on = PrefsRecord::isTrue(session->prefs.UseAuthenticationCheckValue);
        for (const char *name : account)
            EXPECT_EQ(control<QWidget>(w, name)->isEnabled(), on) << stored << " " << name;
        control<QCheckBox>(w, "UseAuthCheck")->click();
        for (const char *name : account)
            EXPECT_EQ(control<QWidget>(w, name)->isEnabled(), !on) << stored << " " << name;
        closeWindow(w);
        // Disabling the account controls keeps their texts, and closing stores them unchanged.
        EXPECT_EQ(session->prefs.aUsernameFieldValue, "zoe") << "texts kept while disabled";
        EXPECT_EQ(session->prefs.aPasswordFieldValue, "secret");
    }
}

TEST_F(PreferencesWindowTest, PasswordIsMaskedOnScreen)
{
    session->prefs.UseAuthenticationCheckValue = QStringLiteral("true");
    session->prefs.aPasswordFieldValue = QStringLiteral("hunter2");
    PreferencesWindow *w = openWindow();
    auto *password = control<QLineEdit>(w, "aPasswordField");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), "hunter2");
    EXPECT_FALSE(password->displayText().contains(QStringLiteral("hunter2")));
    // The display text has one mask character for each of the seven characters of the password.
    EXPECT_EQ(password->displayText().size(), 7);
}

// A line break pasted into a field would end the field early in the file and shift every
// later setting; it is stored as a blank.
TEST_F(PreferencesWindowTest, PastedLineBreaksAreStoredAsBlanks)
{
    PreferencesWindow *w = openWindow();
    control<QLineEdit>(w, "EmailNameField")->setText(QStringLiteral("Zo\u00eb\r\nBcc: evil"));
    control<QLineEdit>(w, "SMTPServerField")->setText(QStringLiteral("smtp\rhost"));
    closeWindow(w);
    EXPECT_FALSE(session->prefs.EmailNameFieldValue.contains(u'\r'));
    EXPECT_FALSE(session->prefs.EmailNameFieldValue.contains(u'\n'));
    EXPECT_FALSE(session->prefs.SMTPServerFieldValue.contains(u'\r'));
    const std::optional<QStringList> fields = fileFields();
    ASSERT_TRUE(fields.has_value());
    // Breaks replaced with blanks keep the field count at FieldCount.
    ASSERT_EQ(fields->size(), PrefsRecord::FieldCount);
    // Field 26 still holds its own value, so nothing after the pasted text has moved.
    EXPECT_EQ(fields->at(26), "false") << "the fields after them keep their places";
}

TEST_F(PreferencesWindowTest, OpeningAgainOnlyBringsTheWindowToTheFront)
{
    PreferencesWindow *w = openWindow();
    w->move(w->pos() + QPoint(15, 25));
    const QPoint moved = w->pos();
    control<QLineEdit>(w, "TaxRateField")->setText(QStringLiteral("unsaved edit"));
    session->prefs.TaxRateFieldValue = QStringLiteral("changed meanwhile");

    // A second open returns the window already shown. It neither moves the window nor reloads the
    // controls, so unsaved edits survive and later changes to the settings are not shown.
    EXPECT_EQ(prefs->open(), w);
    EXPECT_EQ(w->pos(), moved);
    EXPECT_EQ(control<QLineEdit>(w, "TaxRateField")->text(), "unsaved edit");
}

TEST_F(PreferencesWindowTest, OpensOnTheEmailPane)
{
    PreferencesWindow *w = prefs->openOnPane(PreferencesWindow::Email);
    EXPECT_EQ(w->currentPane(), PreferencesWindow::Email);
    EXPECT_EQ(shownPaneHeight(w), 222);

    control<QAction>(w, "ToolbarItem2")->trigger();
    ASSERT_EVENTUALLY(w->currentPane() == PreferencesWindow::Interface);
    // On an already open window, openOnPane returns that window and slides it to the pane, so the
    // change is waited for.
    EXPECT_EQ(prefs->openOnPane(PreferencesWindow::Email), w);
    ASSERT_EVENTUALLY(w->currentPane() == PreferencesWindow::Email);
    EXPECT_EQ(w->windowTitle(), "Email");
}

TEST_F(PreferencesWindowTest, EveryLabelShowsItsTextUnclipped)
{
    PreferencesWindow *w = openWindow();
    for (QLabel *label : w->findChildren<QLabel *>()) {
        // Plain text means label texts are never read as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        // The measured text width must fit inside the label's width, so no text is cut off.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    }
    for (QCheckBox *check : w->findChildren<QCheckBox *>())
        EXPECT_LE(check->sizeHint().width(), check->width()) << check->objectName().toStdString();
}

} // namespace
