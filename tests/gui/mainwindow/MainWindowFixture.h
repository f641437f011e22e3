#pragma once

#include "core/app/Session.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/LoggingWeekOperations.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace varnolt::test {

// A shown main window over a fresh session, with fake dialogs and sounds and week
// operations that log what they are asked to do.
class MainWindowFixture : public ::testing::Test
{
protected:
    TempHome home;
    Session session{home.paths()};
    FakeSoundPlayer sounds;
    FakePrompter prompter;
    LoggingWeekOperations ops{session.main};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0);
        session.setSoundPlayer(&sounds);
        session.setPrompter(&prompter);
        window = std::make_unique<MainWindow>(session, ops);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    TypeSelectListBox *list(int number) const { return window->listBox(number); }

    // Resizes the content area (below any menu bar) and lets the layout follow.
    void resizeContent(int w, int h)
    {
        QRect r = window->contentGeometry();
        r.setSize({w, h});
        window->setContentGeometry(r);
        QTest::qWait(0);
    }

    static ReleaseRow row(const QString &title, const QString &code, const QString &price)
    {
        return ReleaseRow::make(title, code, price);
    }
};

} // namespace varnolt::test
