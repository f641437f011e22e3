/*
 * Tests the type-select behaviour of TypeSelectListBox. Letters typed close together form a burst
 * that selects the first shown row beginning with them, whatever their case. The fixture sorts
 * eight titles and gives the list a clock that returns `now`. type() moves that clock 100 ms per
 * key by default, so bursts depend only on these numbers, never on real time. Other tests check
 * which keys are left to the window or to shortcuts, the striped rows, and the focus and highlight
 * colours.
 */
#include "core/common/TextListModel.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "support/QtPrinters.h"
#include "support/gui/KeyInput.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

// A shown list of titles sorted on column 0, with a clock the test moves by hand.
class TypeSelectList : public ::testing::Test
{
protected:
    TextListModel titles{QStringLiteral("Title")};
    TypeSelectListBox list;
    // The starting clock value. Tests add to it to separate bursts or keep keys together.
    qint64 now = 10'000;

    void SetUp() override
    {
        titles.setTexts({"Superman", "Batman", "Aquaman", "Spawn", "Supergirl", "batgirl",
                         "Hellboy", "Invincible"});
        list.setModel(&titles);
        list.setSortingEnabled(true);
        list.sortByColumn(0, Qt::AscendingOrder);
        // The list reads `now` by reference, so later changes to it are seen at once.
        list.setClock([this] { return now; });
        list.resize(300, 400);
        // Key presses go to the focus widget, so the list must hold the focus before any typing.
        test::focusOn(&list);
    }
    QString selected() const
    {
        const int row = list.selectedRow();
        // Maps the list's row back to its title, so a test can see which row the list selected. An
        // empty string means nothing is selected.
        return row < 0 ? QString() : list.model()->index(row, 0).data().toString();
    }
    void type(const QString &keys, qint64 step = 100)
    {
        for (QChar c : keys) {
            test::typeKeys(QString(c));
            // The clock moves after each key, so a string's keys land step apart, starting at the
            // current `now`.
            now += step;
        }
    }
};

TEST_F(TypeSelectList, LettersTypedQuicklySelectTheFirstRowWithThatPrefix)
{
    // The keys land at 10000, 10100 and 10200. "sup" matches Supergirl before Superman in sorted
    // order.
    type(QStringLiteral("SUP"));
    EXPECT_EQ(selected(), QStringLiteral("Supergirl"));
    type(QStringLiteral("e"));
    EXPECT_EQ(selected(), QStringLiteral("Supergirl"));
    // 0.6 s after the burst's first key a new burst starts with the next letter.
    now += 300;
    // b lands at 10700, 700 ms after the burst's first key at 10000, so it starts a new burst
    // instead of making "supeb".
    type(QStringLiteral("b"));
    EXPECT_EQ(selected(), QStringLiteral("batgirl"));
}

TEST_F(TypeSelectList, APrefixNoRowHasClearsTheSelection)
{
    type(QStringLiteral("h"));
    ASSERT_EQ(selected(), QStringLiteral("Hellboy"));
    now += 1000;
    // q begins a new burst. No title starts with q, so the selection is cleared rather than left
    // on Hellboy.
    type(QStringLiteral("q"));
    EXPECT_EQ(list.selectedRow(), -1);
}

// Sorted the other way by the heading, the list shows its rows descending: the letters still
// select the first row shown that begins with them.
TEST_F(TypeSelectList, ADescendingListSelectsTheFirstRowShownWithThePrefix)
{
    list.sortByColumn(0, Qt::DescendingOrder);
    type(QStringLiteral("s"));
    // Descending, Superman is shown above Supergirl and Spawn.
    EXPECT_EQ(selected(), QStringLiteral("Superman"));
    now += 1000;
    type(QStringLiteral("bat"));
    EXPECT_EQ(selected(), QStringLiteral("Batman"));
    now += 1000;
    type(QStringLiteral("q"));
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST_F(TypeSelectList, ArrowKeysMoveTheSelectionWithoutEndingTheBurst)
{
    type(QStringLiteral("s"));
    ASSERT_EQ(selected(), QStringLiteral("Spawn"));
    // Down moves from Spawn to Supergirl. The u that follows extends the burst to "su", which
    // Supergirl begins, so the selection stays.
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(selected(), QStringLiteral("Supergirl"));
    type(QStringLiteral("u"));
    EXPECT_EQ(selected(), QStringLiteral("Supergirl"));
}

TEST_F(TypeSelectList, LettersAreNotReportedAsHandledAndCtrlKeysAreLeftToTheWindow)
{
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(&list, &letter);
    // The letter selects batgirl, yet the event stays unaccepted, so a parent widget may see it
    // too.
    EXPECT_FALSE(letter.isAccepted());
    EXPECT_EQ(selected(), QStringLiteral("batgirl"));

    for (int key : {int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_W), int(Qt::Key_Down)}) {
        QKeyEvent ctrl(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&list, &ctrl);
        // Ctrl with Left, Right, W or Down is left unaccepted for the window to handle.
        EXPECT_FALSE(ctrl.isAccepted()) << key;
    }
}

TEST_F(TypeSelectList, AKeyTypedWithCtrlTakesPartInTheBurst)
{
    // Ctrl+S is a menu shortcut elsewhere; here it still extends the burst as "s" would.
    type(QStringLiteral("b"));
    // Ctrl+A at 10100 extends "b" to "ba", and t at 10200 makes "bat", which batgirl begins first.
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    now += 100;
    type(QStringLiteral("t"));
    EXPECT_EQ(selected(), QStringLiteral("batgirl"));

    now += 1000;
    test::pressKey(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(selected(), QStringLiteral("Hellboy"));
    // Ctrl with an arrow is no part of a burst.
    test::pressKey(Qt::Key_Right, Qt::ControlModifier);
    now += 100;
    type(QStringLiteral("e"));
    // Hellboy stays selected, so the e joined the h as "he". A fresh burst of e alone matches no
    // title and would clear the selection.
    EXPECT_EQ(selected(), QStringLiteral("Hellboy"));
}

TEST_F(TypeSelectList, AKeyAShortcutTakesNeverReachesTypeSelect)
{
    QAction save(QStringLiteral("Save"));
    save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Added to the list, the action's shortcut is live while the list's window is active.
    list.addAction(&save);
    int saves = 0;
    QObject::connect(&save, &QAction::triggered, [&] { ++saves; });
    type(QStringLiteral("h"));
    ASSERT_EQ(selected(), QStringLiteral("Hellboy"));

    now += 1000;
    test::pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // The shortcut takes Ctrl+S, so the selection stays on Hellboy instead of moving to Spawn.
    EXPECT_EQ(selected(), QStringLiteral("Hellboy"));

    // A disabled item does not take its key: the key is typed.
    save.setEnabled(false);
    now += 1000;
    test::pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // Once the action is disabled, Ctrl+S is typed as s and selects Spawn, the first title shown
    // with s.
    EXPECT_EQ(selected(), QStringLiteral("Spawn"));
}

TEST_F(TypeSelectList, SpaceTypesABlankInTheBurst)
{
    titles.setTexts({"Spider Girl", "Spider-Man", "Spiderwoman"});
    // Keys 50 ms apart keep all of "spider " in one burst. Only Spider Girl has a blank after
    // "Spider".
    type(QStringLiteral("spider "), 50);
    EXPECT_EQ(selected(), QStringLiteral("Spider Girl"));
    now += 1000;
    type(QStringLiteral("spider-"), 50);
    EXPECT_EQ(selected(), QStringLiteral("Spider-Man"));
}

TEST_F(TypeSelectList, AnEmptyListIgnoresTypingAndAnUnsortedListHasNoTypeSelect)
{
    type(QStringLiteral("h"));
    // Emptying the model while a row is selected leaves nothing to select, and typing still goes
    // through without error.
    titles.setTexts({});
    now += 1000;
    type(QStringLiteral("a"));
    EXPECT_EQ(list.model()->rowCount(), 0);

    titles.setTexts({"Zorro", "Aliens"});
    list.setSortingEnabled(false);
    list.header()->setSortIndicatorShown(false);
    // With sorting and the indicator both off, sortedColumn reports -1.
    EXPECT_EQ(list.sortedColumn(), -1);
    now += 1000;
    type(QStringLiteral("a"));
    // Nothing is selected even though Aliens starts with a, because an unsorted list has no type
    // select.
    EXPECT_EQ(list.selectedRow(), -1);
}

TEST_F(TypeSelectList, RowsAreStripedLightBlueAndWhite)
{
    list.clearSelection();
    list.setCurrentIndex({});
    // With no selection or current row and pending paints run, the grab shows only the plain
    // stripes.
    QTest::qWait(0);
    const QImage image = list.viewport()->grab().toImage();
    const int x = list.viewport()->width() - 5; // beside any text
    const auto colourOf = [&](int row) {
        const QRect r = list.visualRect(list.model()->index(row, 0));
        return image.pixelColor(x, r.center().y());
    };
    // Row 0 is light blue, row 1 white, and the pattern repeats.
    EXPECT_EQ(colourOf(0), QColor(234, 239, 254));
    EXPECT_EQ(colourOf(1), QColor(255, 255, 255));
    EXPECT_EQ(colourOf(2), QColor(234, 239, 254));

    type(QStringLiteral("b"));
    QTest::qWait(0);
    const QImage selectedImage = list.viewport()->grab().toImage();
    const QRect r = list.visualRect(list.model()->index(list.selectedRow(), 0));
    // The selected row shows neither stripe colour.
    EXPECT_NE(selectedImage.pixelColor(x, r.center().y()), QColor(234, 239, 254));
    EXPECT_NE(selectedImage.pixelColor(x, r.center().y()), QColor(255, 255, 255));
}

// The selection takes the desktop's own highlight colours: here a desktop whose highlight for
// a window in the background differs from the one for the active window.
TEST_F(TypeSelectList, TheSelectionOfAListInTheBackgroundHasTheDesktopsInactiveHighlight)
{
    const QColor activeHighlight(200, 40, 40);
    const QColor inactiveHighlight(40, 150, 60);
    QPalette desktop = QApplication::palette();
    desktop.setColor(QPalette::Active, QPalette::Highlight, activeHighlight);
    desktop.setColor(QPalette::Inactive, QPalette::Highlight, inactiveHighlight);
    // Puts the application palette back when the test ends, even when an ASSERT returns early.
    struct KeptPalette
    {
        QPalette before = QApplication::palette();
        ~KeptPalette() { QApplication::setPalette(before); }
    } kept;
    QApplication::setPalette(desktop);

    type(QStringLiteral("h"));
    ASSERT_EQ(selected(), QStringLiteral("Hellboy"));
    const int x = list.viewport()->width() - 5; // beside any text
    const auto selectedRowColour = [&] {
        QTest::qWait(0);
        const QRect r = list.visualRect(list.model()->index(list.selectedRow(), 0));
        return list.viewport()->grab().toImage().pixelColor(x, r.center().y()).name().toStdString();
    };
    // While the list's window is active, the selection is not drawn in the inactive highlight.
    EXPECT_NE(selectedRowColour(), inactiveHighlight.name().toStdString())
        << "the list's window is active";

    QWidget other;
    other.resize(100, 100);
    // Activating another window puts the list's window in the background.
    test::activate(&other);
    EXPECT_EQ(selectedRowColour(), inactiveHighlight.name().toStdString());
}


// The list's frame shows the keyboard focus in the desktop's highlight colour, and only while
// the list has it.
TEST(TypeSelectListFocus, TheFrameIsRingedWhileTheListHasTheKeyboardFocus)
{
    QWidget window;
    TypeSelectListBox list(&window);
    QLineEdit field(&window);
    list.setGeometry(10, 10, 200, 150);
    field.setGeometry(10, 170, 200, 22);
    // The ring colour is the palette's active highlight.
    const QColor ring = list.palette().color(QPalette::Active, QPalette::Highlight);
    const auto frameColour = [&] {
        QTest::qWait(0);
        // Samples the list's left edge at mid-height, where the frame is drawn.
        return list.grab().toImage().pixelColor(0, list.height() / 2).name().toStdString();
    };

    test::activate(&window);
    test::focusOn(&list);
    EXPECT_EQ(frameColour(), ring.name().toStdString()) << "the list has the keyboard focus";
    test::focusOn(&field);
    EXPECT_NE(frameColour(), ring.name().toStdString()) << "the focus went to the text field";
}

} // namespace
