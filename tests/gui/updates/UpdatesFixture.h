/*
 * Gives each update-window test a fresh UpdatesCommands wired to fakes and a local HTTP server.
 * SetUp makes the home folders and routes the distributor's pages, the version and the notes
 * before it builds the commands. The commands' context sends beeps to the fake sound player, and
 * URLs and messages to the fake prompter. Its load, new-week and quit callbacks only count their
 * calls. The static helpers find controls by object name, so tests can read shown text and click
 * buttons.
 */
#pragma once

#include "gui/updates/UpdatesCommands.h"

#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/gui/ShownText.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace varnolt::test {

// The update windows' owner on a throw-away home and a loopback server that serves the
// distributor's page and lists, the version "1.5" and a line of notes.
class UpdatesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT stops SetUp here if the folders cannot be made, so no later step writes under a
        // missing home.
        ASSERT_TRUE(paths.createFolders());
        serveDistributor(server);
        server.route(VersionPath, QByteArray("1.5"));
        server.route(NotesPath, QByteArray("All lists are current.**See you next week."));
        updates = std::make_unique<UpdatesCommands>(UpdatesContext{
            paths, urlsOf(server), &network, testTimings(), QStringLiteral("1.5"), [this] { sounds.beep(); },
            [this](const QUrl &url) { return prompter.openUrl(url); }, nullptr,
            [this](QString *) {
                ++loads;
                return true;
            },
            [this](QString *) {
                ++newWeeks;
                return true;
            },
            [this] { ++quits; }, [this](const QString &heading, const QString &message) { prompter.showMessage(heading, message); }});
    }
    // Destroys the commands and their windows within the test, while the server, network and fakes
    // that their callbacks reach still exist.
    void TearDown() override { updates.reset(); }

    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    static QString text(QWidget *window, const char *name)
    {
        const QString control = QString::fromLatin1(name);
        // A missing control yields "<no name>", so a failed comparison names the control instead
        // of comparing against an empty string.
        return textControl(window, control) ? shownText(window, control)
                                            : QStringLiteral("<no %1>").arg(control);
    }
    static void click(QWidget *window, const char *name);

    TempHome home;
    // Relies on home being declared above it, since members are initialised in declaration order.
    AppPaths paths = home.paths();
    UpdateNetwork network;
    LoopbackHttpServer server;
    FakeSoundPlayer sounds;
    FakePrompter prompter;
    int loads = 0;
    int newWeeks = 0;
    int quits = 0;
    std::unique_ptr<UpdatesCommands> updates;
};

} // namespace varnolt::test
