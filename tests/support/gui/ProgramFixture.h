#pragma once

#include "core/app/Session.h"
#include "gui/app/Menu.h"
#include "gui/app/Program.h"
#include "gui/mainwindow/MainWindow.h"

#include "support/FakeDataFilesUi.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempHome.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace varnolt::test {

// The program as start-up builds it, over a temporary home, with fake dialogs and sounds
// (sounds on) and the Alt and Ctrl keys as `held` says. Week switches run the real loaders.
// Start-up (App::Open) has not run: a suite writes its files first. The update windows answer
// for missing lists unless the suite installs dataFiles with session.setDataFilesUi().
class ProgramFixture : public ::testing::Test
{
protected:
    ProgramFixture()
    {
        session.prefs.UseSoundsCheckValue = QStringLiteral("true");
        program = std::make_unique<Program>(session);
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        menu().setModifierQuery([this] { return held; });
    }

    Menu &menu() const { return program->menu(); }
    MainWindow &window() const { return program->mainWindow(); }
    QAction *item(const char *name) const { return menu().item(QString::fromLatin1(name)); }

    // Opens a menu of the bar as a click would and closes it again; the items keep the state
    // the opening gave them.
    void openAndClose(const char *menuName) const
    {
        QMenu *m = menu().menu(QString::fromLatin1(menuName));
        m->popup(QPoint(0, 0));
        m->hide();
    }

    TempHome home;
    Session session{home.paths()};
    FakePrompter prompter;
    FakeSoundPlayer sounds;
    FakeDataFilesUi dataFiles; // declared before the program, which it outlives
    Qt::KeyboardModifiers held = Qt::NoModifier;
    std::unique_ptr<Program> program;
};

} // namespace varnolt::test
