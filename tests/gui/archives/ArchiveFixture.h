#pragma once

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Menu.h"
#include "gui/app/Program.h"
#include "gui/archives/ArchiveCommands.h"
#include "gui/mainwindow/MainWindow.h"

#include "support/FakeDataFilesUi.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempHome.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace varnolt::test {

// The program as start-up builds it over a temporary home holding this week's and next
// week's lists, keyword files and one archived week (2005-03-02), with fake dialogs and
// sounds (sounds on). Start-up has loaded this week.
class ArchiveFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const AppPaths &paths = session.paths;
        home.write(paths.shippingFile(), readDataFile(QStringLiteral("mainwindow/this-week.txt")));
        home.write(paths.expectedFile(), readDataFile(QStringLiteral("mainwindow/next-week.txt")));
        home.write(paths.favoritesFile(), "batman\nx-men\n");
        home.write(paths.exclusionsFile(), "spider\n");
        putArchive(QStringLiteral("2005-03-02.txt"));
        session.prefs.UseSoundsCheckValue = QStringLiteral("true");
        session.prefs.SelectFavsCheckValue = QStringLiteral("true");
        program = std::make_unique<Program>(session);
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        session.setDataFilesUi(&dataFiles);
        program->app().Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    MainWindow &window() const { return program->mainWindow(); }
    ArchiveCommands &archives() const { return program->archives(); }

    QString archiveFolder() const { return session.paths.archivedListsFolder(); }
    // Puts a file into "Archived Lists"; the archived week of the fixtures by default.
    QString putArchive(const QString &name, QByteArray bytes = {}) const
    {
        if (bytes.isNull())
            bytes = readDataFile(QStringLiteral("archives/2005-03-02.txt"));
        return home.write(session.paths.archivedListsFolder() + u'/' + name, bytes);
    }

    TempHome home;
    Session session{home.paths()};
    FakePrompter prompter;
    FakeSoundPlayer sounds;
    FakeDataFilesUi dataFiles;
    std::unique_ptr<Program> program;
};

} // namespace varnolt::test
