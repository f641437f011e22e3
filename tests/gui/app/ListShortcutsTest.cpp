#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ProgramFixture.h"

#include "core/releases/ReleaseRow.h"
#include "gui/archives/ArchiveCommands.h"
#include "gui/favorites/FavoritesCommands.h"
#include "gui/favorites/FavoritesManager.h"
#include "gui/selection/CurrentList.h"
#include "gui/selection/SelectionCommands.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// The keys of the menus with the focus in a release list, where it is after every click and
// tab change: the program's menus see a key before the list does.
class ListShortcuts : public ProgramFixture
{
protected:
    void SetUp() override
    {
        session.paths.createFolders();
        QList<ReleaseRow> rows;
        for (const char *title : {"Aquaman #25", "Batman #637", "Green Lantern #1", "Wonder Woman #5"})
            rows << ReleaseRow::make(QString::fromLatin1(title), QStringLiteral("C1"), QStringLiteral("2.99"));
        session.main.listBox(2).setRows(rows);
        session.main.listBox(2).setTicks({true, false, false, false}); // something to save
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
        dc()->setClock([this] { return now; });
    }

    TypeSelectListBox *dc() const { return window().listBox(2); }
    // The title selected in the DC list, or "" when none is.
    QString selectedTitle() const
    {
        const int r = window().selectedRow(2);
        return r < 0 ? QString() : session.main.listBox(2).row(r).title;
    }
    void select(const QString &title)
    {
        for (int r = 0; r < dc()->model()->rowCount(); ++r) {
            if (dc()->model()->index(r, 0).data().toString() == title)
                dc()->setCurrentIndex(dc()->model()->index(r, 0));
        }
        ASSERT_EQ(selectedTitle(), title);
    }

    qint64 now = 0;
};

TEST_F(ListShortcuts, AMenusKeyLeavesTheSelectionAndAKeyNothingTakesJoinsTheBurst)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        std::function<bool()> ran; // the command ran; empty for a key nothing takes
        QString selected;          // in the DC list afterwards
    };
    const QString lantern = QStringLiteral("Green Lantern #1");
    const Case cases[] = {
        {"Ctrl+T shows the selection summary", Qt::Key_T,
         [this] {
             return openWindow<CurrentList>()
                    && program->selection().currentList().isVisible();
         },
         lantern},
        {"Ctrl+S saves", Qt::Key_S, [this] { return prompter.savePrompts.size() == 1; }, lantern},
        {"Ctrl+1 shows Dark Horse", Qt::Key_1, [this] { return window().tab() == 0; }, lantern},
        {"Ctrl+8 shows Related", Qt::Key_8, [this] { return window().tab() == 7; }, lantern},
        {"Ctrl+F opens Find", Qt::Key_F,
         [this] { return program->archives().findWindow() != nullptr; }, lantern},
        {"Ctrl+O opens the archives", Qt::Key_O,
         [this] { return program->archives().archiveWindow() != nullptr; }, lantern},
        // No item has B; Select All is not enabled in the main window: both keys are typed.
        {"Ctrl+B is typed", Qt::Key_B, {}, QStringLiteral("Batman #637")},
        {"Ctrl+A is typed", Qt::Key_A, {}, QStringLiteral("Aquaman #25")},
    };
    for (const Case &c : cases) {
        window().setTab(1);
        focusOn(dc());
        select(lantern);
        now += 1000; // a burst of its own

        pressKey(c.key, Qt::ControlModifier);
        EXPECT_EQ(selectedTitle(), c.selected) << c.name;
        if (c.ran) {
            EXPECT_TRUE(c.ran()) << c.name;
        }
    }
    EXPECT_EQ(sounds.beeps, 0);
}

// Ctrl+W is no menu's key: the list types the "w" and passes the key on to the main window,
// which beeps and stays open.
TEST_F(ListShortcuts, CtrlWInAListJoinsTheBurstAndTheMainWindowBeeps)
{
    window().setTab(1);
    focusOn(dc());
    select(QStringLiteral("Green Lantern #1"));
    now += 1000;
    pressKey(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(selectedTitle(), QStringLiteral("Wonder Woman #5"));
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(session.quitStarted);
}

// A tab shown by its key gives its list the focus and shows no row selected, since none is:
// the commands find nothing to act on until a row is selected, and then act on that row.
TEST_F(ListShortcuts, ATabShownByItsKeyShowsNoRowSelectedUntilOneIs)
{
    window().setTab(0);
    focusOn(window().listBox(1));
    pressKey(Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), dc());
    EXPECT_EQ(selectedTitle(), QString());
    QTest::qWait(0);
    const QImage shown = dc()->viewport()->grab().toImage();
    const QRect first = dc()->visualRect(dc()->model()->index(0, 0));
    // The end of the title column, beside any text: the first row's stripe, nothing over it.
    EXPECT_EQ(shown.pixelColor(first.right() - 4, first.center().y()).name().toStdString(),
              QColor(234, 239, 254).name().toStdString());

    pressKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_EQ(openWindow<FavoritesManager>(), nullptr);

    // Down then selects the first row, and the command takes it.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), QStringLiteral("Aquaman #25"));
    pressKey(Qt::Key_D, Qt::ControlModifier);
    FavoritesManager *manager = openWindow<FavoritesManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->findChild<QLineEdit *>(QStringLiteral("EntryField"))->text(),
              QStringLiteral("Aquaman"));
}

} // namespace
