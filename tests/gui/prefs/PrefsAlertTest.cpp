/*
 * Checks the alert shown when the preferences had to be reset, and Globals::ReportPrefsRead's
 * choice between that alert, a prompter message, or nothing. The choice depends on which prefs
 * files exist in a fresh temporary home. Each case reads the settings, reports them, then looks
 * for visible PrefsAlert windows among the top-level widgets and counts the prompter's messages.
 */
#include "gui/prefs/PrefsAlert.h"
#include "gui/prefs/PrefsStartup.h"
#include "gui/widgets/AlertText.h"

#include "core/app/Globals.h"
#include "core/app/Session.h"

#include "support/FakePrompter.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// Collects the visible PrefsAlert windows among the top-level widgets. Hidden ones are not
// counted.
QList<PrefsAlert *> openAlerts()
{
    QList<PrefsAlert *> alerts;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<PrefsAlert *>(w); a && a->isVisible())
            alerts << a;
    return alerts;
}

TEST(PrefsAlert, ShowsItsTextsAndClosesOnItsButton)
{
    // A QPointer, so the deletion caused by the button can be seen as the pointer turning null.
    QPointer<PrefsAlert> alert = PrefsAlert::showAlert();
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->size(), QSize(438, 348));
    EXPECT_TRUE(alert->windowTitle().isEmpty());

    auto *heading = alert->findChild<AlertText *>(QStringLiteral("StaticText1"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "Cripes! Your Preferences have been eaten!");
    EXPECT_TRUE(heading->font().bold());
    auto *message = alert->findChild<AlertText *>(QStringLiteral("MessageText1"));
    ASSERT_NE(message, nullptr);
    // Paragraphs are separated by a blank line. There must be six of them.
    const QStringList paragraphs = message->text().split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 6);
    EXPECT_EQ(paragraphs[0], "But they were eaten on purpose, at least!");
    EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("110% functional \u2014 you haven't lost any "
                                                      "Favorites or Exlusions")));
    EXPECT_EQ(paragraphs[4], "We're still friends and all that, right?");
    EXPECT_EQ(paragraphs[5], "Right?");
    // The whole message fits its place.
    const QRect needed = message->fontMetrics().boundingRect(
        QRect(0, 0, message->width(), 10000), Qt::TextWordWrap, message->text());
    EXPECT_LE(needed.height(), message->height());

    auto *button = alert->findChild<QPushButton *>(QStringLiteral("PushButton1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Still Friends");
    // As the default button, it is the one Return presses.
    EXPECT_TRUE(button->isDefault());
    button->click();
    ASSERT_EVENTUALLY(alert.isNull());
}

// What start-up shows after reading the settings: the alert only when only the old file
// exists, a message only when the file could not be used.
TEST(PrefsAlert, StartUpReportFollowsWhatWasRead)
{
    struct Case
    {
        const char *name;
        const char *current; // nullptr: no such file
        const char *old;
        bool alert;
        bool message;
    };
    const Case cases[] = {
        {"neither file", nullptr, nullptr, false, false},
        {"only the old file", nullptr, "old", true, false},
        {"both files, current unreadable", "garbage", "old", false, true},
    };
    for (const Case &c : cases) {
        // A fresh home and session for each case, so files from one case cannot leak into the
        // next.
        test::TempHome home;
        Session session(home.paths());
        session.paths.createFolders();
        test::FakePrompter prompter;
        session.setPrompter(&prompter);
        if (c.current)
            home.write(session.paths.prefsFile(), c.current);
        if (c.old)
            home.write(session.paths.oldPrefsFile(), c.old);

        // ReportPrefsRead returns the alert it showed. alerts.value(0) gives null on an empty
        // list, so "no alert" compares equal to a null return.
        PrefsAlert *shown = Globals::ReportPrefsRead(session, Globals::PrefsRead(session));
        const QList<PrefsAlert *> alerts = openAlerts();
        EXPECT_EQ(alerts.size(), c.alert ? 1 : 0) << c.name;
        EXPECT_EQ(shown, alerts.value(0)) << c.name;
        EXPECT_EQ(prompter.messages.size(), c.message ? 1 : 0) << c.name;
        // Deletes the alerts so the next case starts with none open.
        qDeleteAll(alerts);
        if (c.old) {
            // Reading and reporting leave the old file as it was.
            EXPECT_EQ(home.read(session.paths.oldPrefsFile()), c.old) << c.name;
        }
    }
}

} // namespace
