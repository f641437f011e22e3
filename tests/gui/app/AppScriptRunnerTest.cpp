/*
 * Checks that the OpenSysPrefs script command opens the program's own preferences window, shows it
 * and moves it to the Email pane. Running the command again while the window is open reuses that
 * same window and switches it back to Email from another pane.
 */
#include "support/TempHome.h"
#include "support/Wait.h"

#include "core/app/Session.h"
#include "gui/app/AppScriptRunner.h"
#include "gui/prefs/PrefsCommands.h"

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

TEST(AppScriptRunner, OpenSysPrefsShowsOurPreferencesOnTheEmailPane)
{
    TempHome home;
    Session session(home.paths());
    session.paths.createFolders();
    PrefsCommands prefs(session);
    AppScriptRunner runner(prefs);

    EXPECT_EQ(prefs.window(), nullptr);
    ScriptRunners::OpenSysPrefs(runner);
    PreferencesWindow *window = prefs.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EVENTUALLY(window->currentPane() == PreferencesWindow::Email);

    // Run again while open: the same window, still on the Email pane.
    window->showPane(PreferencesWindow::General);
    ASSERT_EVENTUALLY(window->currentPane() == PreferencesWindow::General);
    // The pane was changed to General first, so a return to Email shows that the second run acted
    // on the window already open.
    ScriptRunners::OpenSysPrefs(runner);
    EXPECT_EQ(prefs.window(), window);
    ASSERT_EVENTUALLY(window->currentPane() == PreferencesWindow::Email);
    window->close();
}

} // namespace
