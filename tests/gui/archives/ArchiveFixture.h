#pragma once

#include "gui/app/App.h"
#include "gui/archives/ArchiveCommands.h"

#include "support/Wait.h"
#include "support/gui/ProgramFixture.h"

#include <QTest>

namespace varnolt::test {

// The program over a temporary home holding this week's and next week's lists, keyword files
// and one archived week (2005-03-02). Start-up has loaded this week.
class ArchiveFixture : public ProgramFixture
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
        session.prefs.SelectFavsCheckValue = QStringLiteral("true");
        session.setDataFilesUi(&dataFiles);
        program->app().Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    ArchiveCommands &archives() const { return program->archives(); }

    QString archiveFolder() const { return session.paths.archivedListsFolder(); }
    // Puts a file into "Archived Lists"; the archived week of the fixtures by default.
    QString putArchive(const QString &name, QByteArray bytes = {}) const
    {
        if (bytes.isNull())
            bytes = readDataFile(QStringLiteral("archives/2005-03-02.txt"));
        return home.write(session.paths.archivedListsFolder() + u'/' + name, bytes);
    }
};

} // namespace varnolt::test
