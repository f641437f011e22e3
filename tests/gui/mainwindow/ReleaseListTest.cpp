/*
 * Tests the release lists of the main window through list box 4. The fixture fills that list's
 * session model with five releases in file order, and each test then drives the view by mouse
 * clicks, typed keys or sort calls. Checks read two row orders that differ: shown() and
 * shownTitle() read the view's sorted model, while session.main.listBox(4).row(), isTicked() and
 * the menu signal use file rows. The ops log shows whether user tick handling ran, and is expected
 * to stay empty for ticks made by the program and for clicks that miss the tick box.
 */
#include "MainWindowFixture.h"

#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ViewInput.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>

using namespace varnolt;
using test::MainWindowFixture;

namespace {

class ReleaseLists : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // File rows are 0 X-Men, 1 Amazing, 2 Marvel Age, 3 Ultimates and 4 Astonishing. Ultimates
        // has no price, so the price sort tests can show how an empty value is ordered, and the
        // two 2.99 prices test how ties are ordered.
        session.main.listBox(4).setRows({row("X-Men #157", "MAR040101", "2.99"),
                                         row("Amazing Spider-Man #508", "MAR040100", "2.25"),
                                         row("Marvel Age Annual", "MAR040103", "10.00"),
                                         row("Ultimates #4", "MAR040104", ""),
                                         row("Astonishing X-Men #1", "MAR040102", "2.99")});
        window->setTab(3);
    }
    // Reads one column, row by row, in the order the view presents it, which is after sorting.
    // Column 0 is the title.
    QStringList shown(int number, int column = 0) const
    {
        QStringList out;
        const QAbstractItemModel *m = list(number)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        return out;
    }
    // Maps a shown row, such as one from selectedRow(), to its title so it can be compared with
    // the sorted view.
    QString shownTitle(int number, int row) const
    {
        return list(number)->model()->index(row, 0).data().toString();
    }
};

TEST_F(ReleaseLists, ShowNameNumberAndPriceColumnsSortedByTitle)
{
    TypeSelectListBox *marvel = list(4);
    const QAbstractItemModel *m = marvel->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Number"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Price"));
    EXPECT_EQ(shown(4), QStringList({"Amazing Spider-Man #508", "Astonishing X-Men #1",
                                     "Marvel Age Annual", "Ultimates #4", "X-Men #157"}));
    EXPECT_EQ(marvel->sortedColumn(), 0);
    EXPECT_EQ(marvel->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    // 70 %, 17 % and 13 % of the list's width, filling it exactly.
    const int width = marvel->viewport()->width();
    // Integer division. Column 2 takes whatever is left, so the three widths always add up to the
    // viewport. For a width of 500 that gives 350, 85 and 65.
    EXPECT_EQ(marvel->columnWidth(0), width * 70 / 100);
    EXPECT_EQ(marvel->columnWidth(1), width * 17 / 100);
    EXPECT_EQ(marvel->columnWidth(0) + marvel->columnWidth(1) + marvel->columnWidth(2), width);
    // After a resize, column 0 must follow the new viewport width and must not keep its old pixel
    // size.
    resizeContent(1200, 700);
    EXPECT_EQ(marvel->columnWidth(0), marvel->viewport()->width() * 70 / 100);
}

TEST_F(ReleaseLists, OnlyTheFirstSixListsLetTheUserResizeColumns)
{
    // Lists 1 to 6 expect Interactive and lists 7 and 8 expect Fixed. Streaming n names the list
    // that failed.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(list(n)->header()->sectionResizeMode(0),
                  n <= 6 ? QHeaderView::Interactive : QHeaderView::Fixed)
            << n;
}

TEST_F(ReleaseLists, HeadingClicksSortByPriceAsANumberAndBecomeTheSortHeading)
{
    QHeaderView *header = list(4)->header();
    // Clicks 10 pixels inside the price section, at half the header's height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    // The chosen heading must reach the session model as well as the view.
    EXPECT_EQ(session.main.listBox(4).headingIndex(), 2);
    EXPECT_EQ(list(4)->sortedColumn(), 2);
    // An empty price reads 0; 2.99 goes before 10.00.
    EXPECT_EQ(shown(4, 2), QStringList({"", "2.25", "2.99", "2.99", "10.00"}));

    // A second click turns the order round, and the list remembers the direction too (the
    // divided pull list follows it).
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    // The direction is also kept on the model, beside the heading index.
    EXPECT_EQ(session.main.listBox(4).sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(shown(4, 2), QStringList({"10.00", "2.99", "2.99", "2.25", ""}));

    // A loader makes the title the sort heading again.
    session.main.listBox(4).setHeadingIndex(0);
    EXPECT_EQ(list(4)->sortedColumn(), 0);
    EXPECT_EQ(shownTitle(4, 0), QStringLiteral("Amazing Spider-Man #508"));
}

// Whatever heading the list is sorted by, and either way, typed letters select the first row
// shown whose text in that column begins with them.
TEST_F(ReleaseLists, TypingSelectsTheFirstRowShownInEverySort)
{
    struct Case
    {
        int column;
        Qt::SortOrder order;
        const char *keys;
        const char *title; // selected; empty: none
    };
    const Case cases[] = {
        {ReleaseListModel::TitleColumn, Qt::AscendingOrder, "a", "Amazing Spider-Man #508"},
        {ReleaseListModel::TitleColumn, Qt::AscendingOrder, "ast", "Astonishing X-Men #1"},
        {ReleaseListModel::TitleColumn, Qt::DescendingOrder, "a", "Astonishing X-Men #1"},
        {ReleaseListModel::TitleColumn, Qt::DescendingOrder, "x", "X-Men #157"},
        {ReleaseListModel::TitleColumn, Qt::DescendingOrder, "q", ""},
        {ReleaseListModel::CodeColumn, Qt::AscendingOrder, "mar040102", "Astonishing X-Men #1"},
        {ReleaseListModel::CodeColumn, Qt::DescendingOrder, "mar04010", "Ultimates #4"},
        // Prices sort as numbers: "10.00" comes last, yet it is the first to begin with "1".
        {ReleaseListModel::PriceColumn, Qt::AscendingOrder, "1", "Marvel Age Annual"},
        {ReleaseListModel::PriceColumn, Qt::AscendingOrder, "2.9", "X-Men #157"},
        {ReleaseListModel::PriceColumn, Qt::DescendingOrder, "2", "Astonishing X-Men #1"},
    };
    TypeSelectListBox *marvel = list(4);
    qint64 now = 0;
    // The list reads time from this lambda, so the test controls the clock. Moving it 1000 ahead
    // before each case keeps one case's keys from running on from the last case's keys.
    marvel->setClock([&now] { return now; });
    test::focusOn(marvel);
    for (const Case &c : cases) {
        // The sort is changed on the view before typing, so the search has to follow the order
        // currently shown.
        marvel->sortByColumn(c.column, c.order);
        now += 1000;
        test::typeKeys(QString::fromLatin1(c.keys));
        const int row = marvel->selectedRow();
        EXPECT_EQ(row < 0 ? QString() : shownTitle(4, row), QString::fromLatin1(c.title))
            << "column " << c.column << (c.order == Qt::AscendingOrder ? " up, " : " down, ") << c.keys;
    }
}

// The buttons below the lists never take the keyboard: after a click on any of them, typing
// still selects in the list, as it did before.
TEST_F(ReleaseLists, AClickOnAButtonLeavesTheKeyboardInTheList)
{
    TypeSelectListBox *marvel = list(4);
    qint64 now = 0;
    marvel->setClock([&now] { return now; });
    const struct
    {
        const char *button;
        const char *keys;
        const char *title;
    } clicks[] = {{"SaveButton", "x", "X-Men #157"},
                  {"PrintButton", "ast", "Astonishing X-Men #1"},
                  {"NextWeek", "u", "Ultimates #4"},
                  {"ThisWeekButton", "am", "Amazing Spider-Man #508"}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.button);
        // Focus is set again on every pass, so a failure in one button case does not leak into the
        // next.
        test::focusOn(marvel);
        QTest::mouseClick(control<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), marvel)
            << "the keyboard went to " << QApplication::focusWidget()->objectName().toStdString();
        now += 1000;
        test::typeKeys(QString::fromLatin1(c.keys));
        const int row = marvel->selectedRow();
        // Typing only selects the expected row if the click left the keyboard in the list.
        EXPECT_EQ(row < 0 ? QString() : shownTitle(4, row), QString::fromLatin1(c.title));
    }
}

TEST_F(ReleaseLists, NewRowsKeepTheSortTheUserChose)
{
    // The model is refilled after the user sorts by code, going down. The codes arrive as 1, 3, 2
    // and must be shown as 3, 2, 1.
    list(4)->sortByColumn(1, Qt::DescendingOrder);
    session.main.listBox(4).setRows({row("A", "1", "1.00"), row("B", "3", "1.00"), row("C", "2", "1.00")});
    EXPECT_EQ(shown(4, 1), QStringList({"3", "2", "1"}));
}

TEST_F(ReleaseLists, ClickingATickBoxIsTheUsersTick)
{
    QSignalSpy user(&session.main.listBox(4), &ReleaseListModel::userTicked);
    // Shown row 1 in title order is file row 4, which is why isTicked() is asked about row 4.
    test::clickTickBox(*list(4), 1); // "Astonishing X-Men #1", row 4 of the file
    ASSERT_EQ(user.count(), 1);
    EXPECT_TRUE(session.main.listBox(4).isTicked(4));
    // A user tick is expected to log a recount and then a store.
    EXPECT_EQ(ops.log, QStringList({"recount", "store"}));

    test::clickTickBox(*list(4), 1);
    EXPECT_FALSE(session.main.listBox(4).isTicked(4));
    // Unticking runs the same two steps again, for four entries in all.
    EXPECT_EQ(ops.log.size(), 4);
}

TEST_F(ReleaseLists, ProgramTicksRunNoTickHandling)
{
    // setTicked() and setTicks() are program ticks. Neither may emit to the log.
    session.main.listBox(4).setTicked(0, true);
    session.main.listBox(4).setTicks({true, true, false, false, true});
    EXPECT_TRUE(ops.log.isEmpty());
}

TEST_F(ReleaseLists, SpaceNeverTicksARow)
{
    TypeSelectListBox *marvel = list(4);
    // Shown row 2 in title order is Marvel Age Annual. The click lands on its price cell, away
    // from the tick box.
    const QModelIndex price = marvel->model()->index(2, 2);
    QTest::mouseClick(marvel->viewport(), Qt::LeftButton, {}, marvel->visualRect(price).center());
    ASSERT_EQ(marvel->selectedRow(), 2);
    marvel->setFocus();
    // Space is pressed twice: here under the title sort, and again under the price sort, where
    // type-select takes it as text.
    QTest::keyClick(marvel, Qt::Key_Space);
    // Sorted by price, the list's type-select took the blank; the view's tick key is off.
    marvel->sortByColumn(ReleaseListModel::PriceColumn, Qt::AscendingOrder);
    QTest::keyClick(marvel, Qt::Key_Space);
    // Every file row is checked, because no Space press may tick any of them.
    for (int row = 0; row < session.main.listBox(4).rowCount(); ++row)
        EXPECT_FALSE(session.main.listBox(4).isTicked(row)) << row;
    EXPECT_TRUE(ops.log.isEmpty());
}

TEST_F(ReleaseLists, RightClickThatSelectsARowAsksForTheQuickFavoritesMenu)
{
    QSignalSpy asked(window.get(), &MainWindow::contextualMenuRequested);
    TypeSelectListBox *marvel = list(4);
    const QPoint onRow3 = marvel->visualRect(marvel->model()->index(3, 1)).center();

    QTest::mouseClick(marvel->viewport(), Qt::RightButton, {}, onRow3);
    ASSERT_EQ(asked.count(), 1);
    // The first argument is the list number.
    EXPECT_EQ(asked.at(0).at(0).toInt(), 4);
    // Shown row 3 is "Ultimates #4", row 3 of the file too; the menu gets the file's row.
    EXPECT_EQ(asked.at(0).at(1).toInt(), 3);
    EXPECT_EQ(window->shownListBox(), 4);
    EXPECT_EQ(window->selectedRow(4), 3);
    ASSERT_TRUE(window->selectedRelease().has_value());
    EXPECT_EQ(window->selectedRelease()->title, session.main.listBox(4).row(3).title);
    EXPECT_EQ(window->selectedRelease()->code, session.main.listBox(4).row(3).code);

    // The same row again changes no selection: nothing opens. Plain clicks open nothing.
    QTest::mouseClick(marvel->viewport(), Qt::RightButton, {}, onRow3);
    QTest::mouseClick(marvel->viewport(), Qt::LeftButton, {},
                      marvel->visualRect(marvel->model()->index(0, 1)).center());
    // A left click on shown row 0 and then Down move the selection to shown row 1. Neither may ask
    // for the menu.
    QTest::keyClick(marvel, Qt::Key_Down);
    EXPECT_EQ(asked.count(), 1);
    // Shown row 1 ("Astonishing X-Men #1") is the file's row 4.
    EXPECT_EQ(window->selectedRow(4), 4);
    // List 2 never had a selection, so it reports -1.
    EXPECT_EQ(window->selectedRow(2), -1);
    window->setTab(1); // DC Comics: nothing selected there
    EXPECT_FALSE(window->selectedRelease().has_value());
    EXPECT_TRUE(ops.log.isEmpty()); // a click beside the tick box ticks nothing
}

TEST_F(ReleaseLists, TheQuickFavoritesMenuPopsUpOnceItHasItems)
{
    QMenu *menu = window->contextualMenu();
    ASSERT_EQ(menu->objectName(), QStringLiteral("ContextualMenu1"));
    // An action is added so the menu has an item and is allowed to pop up.
    menu->addAction(QStringLiteral("Add title to Favorites..."));
    TypeSelectListBox *marvel = list(4);
    QTest::mouseClick(marvel->viewport(), Qt::RightButton, {},
                      marvel->visualRect(marvel->model()->index(2, 0)).center());
    EXPECT_EVENTUALLY(menu->isVisible());
    // The menu is hidden so it does not stay open after the test.
    menu->hide();
}

} // namespace
