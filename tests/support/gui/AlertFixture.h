#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"

#include "core/app/Session.h"
#include "core/platform/Feedback.h"
#include "gui/updates/UpdatesCommands.h"

#include <QApplication>
#include <QDialog>
#include <QNetworkAccessManager>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace varnolt::test {

// What the program's alerts stand on: a window to belong to, a session and the update
// windows' owner over a throw-away home, and a loopback server that serves nothing until a
// test routes it. Every dialog left open is deleted after the test.
class AlertFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(paths.createFolders());
        window.resize(700, 500);
        window.show();
        updates = std::make_unique<UpdatesCommands>(UpdatesContext{
            paths, urlsOf(server), &network, testTimings(), QStringLiteral("1.5"), [] {},
            [](const QUrl &) { return true; }, nullptr, [](QString *) { return true; },
            [](QString *) { return true; }, [] {}, [](const QString &, const QString &) {}});
    }
    void TearDown() override
    {
        updates.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
    }

    // Shows alert, the way its owner shows it, and gives it back.
    static QDialog *shown(QDialog *alert)
    {
        alert->show();
        return alert;
    }

    TempHome home;
    AppPaths paths = home.paths();
    LoopbackHttpServer server;
    QNetworkAccessManager network;
    Feedback feedback;
    Session session{paths};
    QWidget window;
    std::unique_ptr<UpdatesCommands> updates;
};

} // namespace varnolt::test
