#include "ArchiveFixture.h"

#include "core/app/WeekLoaders.h"
#include "core/archives/FindResultModel.h"
#include "core/releases/PublisherTable.h"
#include "gui/archives/FindWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace varnolt::test {
namespace {

ReleaseRow row(const QString &title, const char *code = "C1")
{
    return ReleaseRow::make(title, QString::fromLatin1(code), QStringLiteral("2.99"));
}

// A list of `count` filler titles with `title` at row `at`; half of them sort before it and
// half after, so that it stands in the middle of the list as shown and scrolling shows.
QList<ReleaseRow> listWith(const QString &title, int at, int count = 60)
{
    QList<ReleaseRow> rows;
    for (int i = 0; i < count; ++i) {
        const QString filler = QStringLiteral("%1 Filler %2")
                                   .arg(i < count / 2 ? QStringLiteral("Aa") : QStringLiteral("Zz"))
                                   .arg(i, 3, 10, QChar(u'0'));
        rows << row(i == at ? title : filler);
    }
    return rows;
}

class FindWindowTest : public ArchiveFixture
{
protected:
    QPointer<FindWindow> open()
    {
        archives().ToolsFind_Action();
        QPointer<FindWindow> w = archives().findWindow();
        // Its keys go to the window in front, as they do for the user.
        w->activateWindow();
        EXPECT_EVENTUALLY(QApplication::activeWindow() == w);
        return w;
    }
    static QLineEdit *field(FindWindow *w) { return w->findChild<QLineEdit *>(QStringLiteral("EditField1")); }
    static QPushButton *button(FindWindow *w, const char *name)
    {
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void search(FindWindow *w, const QString &query)
    {
        field(w)->setText(query);
        QTest::mouseClick(button(w, "FindButton"), Qt::LeftButton);
    }
    static QString focusName()
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("nothing");
    }
    static QStringList found(FindWindow *w)
    {
        QStringList out;
        for (const FindResult &r : w->results().results())
            out << QStringLiteral("%1|%2|%3").arg(r.title, r.listBoxName()).arg(r.row);
        return out;
    }
    static void doubleClick(FindWindow *w, int row)
    {
        TypeSelectListBox *list = w->resultList();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // The first click presses the row, as a person's double-click does before its second.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The title selected in list-box n, by the main window's own reading.
    QString selectedTitle(int n) const
    {
        const int r = window().selectedRow(n);
        return r < 0 ? QString() : session.main.listBox(n).row(r).title;
    }
    // The title in the first row the list shows.
    QString topTitle(int n) const
    {
        const TypeSelectListBox *list = window().listBox(n);
        const QModelIndex top = list->indexAt(QPoint(4, 4));
        return top.data().toString();
    }
};

TEST_F(FindWindowTest, SearchesEveryTabInListBoxOrder)
{
    QPointer<FindWindow> w = open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(w->minimumSize(), QSize(319, 329));
    EXPECT_TRUE(button(w, "FindButton")->isDefault());
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(),
              QStringLiteral("Search for the following title:"));
    EXPECT_EQ(w->results().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Title"));

    // "a" is in titles of every list but Magazines and Related; Wizard (ListBox5) comes
    // before Others (ListBox6).
    session.main.listBox(8).setRows({row(QStringLiteral("Batman Statue"))});
    search(w, QStringLiteral("BAT"));
    EXPECT_EQ(found(w), QStringList({"Batman #637|ListBox2|0", "Batman Statue|ListBox8|0"}));
    search(w, QStringLiteral("a"));
    QStringList lists;
    for (const FindResult &r : w->results().results())
        lists << r.listBoxName();
    EXPECT_EQ(lists, QStringList({"ListBox1", "ListBox2", "ListBox2", "ListBox4", "ListBox4",
                                  "ListBox5", "ListBox6", "ListBox8"}));
    EXPECT_EQ(found(w).mid(5, 2), QStringList({"Wizard #164|ListBox5|0", "Astro City Special|ListBox6|0"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(sounds.beeps, 0);

    // Nothing found: an empty list, silently.
    search(w, QStringLiteral("superman"));
    EXPECT_TRUE(found(w).isEmpty());
    EXPECT_EQ(sounds.beeps, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(FindWindowTest, AnEmptyQueryOnlyBeeps)
{
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    const QStringList before = found(w);
    ASSERT_EQ(before.size(), 1);
    field(w)->clear();
    focusOn(field(w));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(sounds.beeps, 1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).toStdString();
    EXPECT_EQ(found(w), before) << "the last results stay";
    EXPECT_EQ(QApplication::activeWindow(), w.data());
}

TEST_F(FindWindowTest, TheResultsTakeTypedLettersAsSoonAsTheyHaveRows)
{
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    ASSERT_EQ(found(w), QStringList({"Astonishing X-Men #9|ListBox4|0"}));
    TypeSelectListBox *list = w->resultList();
    focusOn(list);
    typeKeys(QStringLiteral("aST"));
    EXPECT_EQ(list->selectedRow(), 0);
}

// Results stand in search order: each list's rows in their order, one list after another, so
// the titles as a whole are not sorted. A typed prefix selects the first result that begins
// with it, wherever it stands.
TEST_F(FindWindowTest, TypingSelectsTheFirstResultThatBeginsWithTheLetters)
{
    home.write(session.paths.shippingFile(), readDataFile(QStringLiteral("mainwindow/week-200.txt")));
    ASSERT_TRUE(Globals::LoadCurrentData(session));
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("s"));
    const QStringList titles = [&] {
        QStringList out;
        for (const FindResult &r : w->results().results())
            out << r.title;
        return out;
    }();
    ASSERT_GT(titles.size(), 50);

    TypeSelectListBox *list = w->resultList();
    qint64 now = 0;
    list->setClock([&now] { return now; });
    focusOn(list);
    struct Typed
    {
        const char *keys;
        int row;
    };
    for (const Typed &typed : {Typed{"a", 0}, Typed{"b", 3}, Typed{"SIN", 6}, Typed{"st", 9},
                               Typed{"u", 12}, Typed{"swamp", 25}, Typed{"y the", 30},
                               Typed{"g", 35}, Typed{"x", 68}, Typed{"q", -1}}) {
        now += 1000; // a new burst
        typeKeys(QString::fromLatin1(typed.keys));
        const int row = list->selectedRow();
        EXPECT_EQ(row, typed.row) << typed.keys << ": selected " << titles.value(row).toStdString();
    }
    EXPECT_EQ(titles.value(30), QStringLiteral("Y The Last Man #390"));

    // Sorted by the heading, either way, the first row with the letters is still the one.
    const auto clickHeading = [list] {
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->header()->sectionViewportPosition(0) + 10, 5));
    };
    struct Sorted
    {
        const char *order;
        std::initializer_list<std::pair<const char *, const char *>> typed; // keys, title selected
    };
    const Sorted orders[] = {
        {"ascending",
         {{"sw", "Swamp Thing #285"}, {"a", "Action Comics #202"}, {"x-s", "X-Statix #24"}, {"q", ""}}},
        {"descending",
         {{"sw", "Swamp Thing Gn Vol 1"}, {"a", "Avengers Hc Vol 4"}, {"x-s", "X-Statix #439"}, {"q", ""}}},
    };
    for (const Sorted &sorted : orders) {
        clickHeading();
        for (const auto &[keys, title] : sorted.typed) {
            now += 1000;
            typeKeys(QString::fromLatin1(keys));
            const int row = list->selectedRow();
            EXPECT_EQ(row < 0 ? QString() : list->model()->index(row, 0).data().toString(),
                      QString::fromUtf8(title))
                << sorted.order << ", " << keys;
        }
    }
}

TEST_F(FindWindowTest, ReturnFindsClearEmptiesFieldAndResults)
{
    QPointer<FindWindow> w = open();
    QTest::keyClicks(field(w), QStringLiteral("batman"));
    QTest::keyClick(field(w), Qt::Key_Return);
    const QStringList first = found(w);
    EXPECT_EQ(first, QStringList({"Batman #637|ListBox2|0"}));
    QTest::mouseClick(button(w, "PushButton1"), Qt::LeftButton);
    EXPECT_TRUE(field(w)->text().isEmpty());
    EXPECT_EQ(w->results().rowCount(), 0);
    EXPECT_EQ(sounds.beeps, 0);
    search(w, QStringLiteral("batman"));
    EXPECT_EQ(found(w), first);
}

// A click on either button leaves the keyboard in the field, wherever it was and whatever the
// button did, so the next title can be typed at once and Return finds it.
struct ButtonClick
{
    const char *name;
    const char *button;
    const char *query; // in the field at the click
    bool fromResults;  // the keyboard in the result list before the click, else in the field
    int beeps;         // of the click
    const char *field; // after "bat" is typed
    QStringList found; // after Return
};

void PrintTo(const ButtonClick &c, std::ostream *os)
{
    *os << c.name;
}

class FindWindowButtons : public FindWindowTest, public ::testing::WithParamInterface<ButtonClick>
{
};

TEST_P(FindWindowButtons, TheButtonsLeaveTheKeyboardInTheSearchField)
{
    const ButtonClick &c = GetParam();
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    ASSERT_EQ(found(w), QStringList({"Astonishing X-Men #9|ListBox4|0"}));
    field(w)->setText(QString::fromLatin1(c.query));
    focusOn(c.fromResults ? static_cast<QWidget *>(w->resultList()) : field(w));

    QTest::mouseClick(button(w, c.button), Qt::LeftButton);
    EXPECT_EQ(sounds.beeps, c.beeps);
    const QString focused = focusName();
    typeKeys(QStringLiteral("bat"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(field(w)->text(), QString::fromLatin1(c.field)) << "the keyboard was on " << focused.toStdString();
    EXPECT_EQ(found(w), c.found) << "the keyboard was on " << focused.toStdString();
    EXPECT_EQ(sounds.beeps, c.beeps) << "the click's beep only";
}

const QStringList batman = {"Batman #637|ListBox2|0"};

INSTANTIATE_TEST_SUITE_P(
    , FindWindowButtons,
    ::testing::Values(
        ButtonClick{"FindWithAnEmptyField", "FindButton", "", false, 1, "bat", batman},
        ButtonClick{"FindWithAnEmptyFieldFromTheResults", "FindButton", "", true, 1, "bat", batman},
        // The typed letters go on after the query; no title has "x-menbat".
        ButtonClick{"Find", "FindButton", "x-men", false, 0, "x-menbat", {}},
        ButtonClick{"FindFromTheResults", "FindButton", "x-men", true, 0, "x-menbat", {}},
        ButtonClick{"Clear", "PushButton1", "x-men", false, 0, "bat", batman},
        ButtonClick{"ClearFromTheResults", "PushButton1", "x-men", true, 0, "bat", batman}),
    [](const ::testing::TestParamInfo<ButtonClick> &info) { return std::string(info.param.name); });

// Tab goes from the field through the buttons, in the order they stand, to the results and
// back to the field, as in any dialog; Shift+Tab goes the other way.
TEST_F(FindWindowTest, TabGoesFromTheFieldThroughTheButtonsToTheResults)
{
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    focusOn(field(w));
    QStringList forth;
    for (int i = 0; i < 4; ++i) {
        pressKey(Qt::Key_Tab);
        forth << focusName();
    }
    EXPECT_EQ(forth, QStringList({"PushButton1", "FindButton", "ResultList", "EditField1"}));
    QStringList back;
    for (int i = 0; i < 4; ++i) {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusName();
    }
    EXPECT_EQ(back, QStringList({"ResultList", "FindButton", "PushButton1", "EditField1"}));
}

// Without a mouse: Tab to Clear and Space or Return empties the field and the results, and
// gives the keyboard back to the field, as a click on Clear does, so the next title is typed
// at once. Tab to Find and Space or Return searches; the keyboard stays on Find, as a pressed
// button keeps it in any dialog.
class FindWindowKeys : public FindWindowTest, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(FindWindowKeys, PressTheButtonTabReached)
{
    const Qt::Key key = GetParam();
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    ASSERT_EQ(found(w), QStringList({"Astonishing X-Men #9|ListBox4|0"}));
    focusOn(field(w));

    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("PushButton1"));
    pressKey(key);
    EXPECT_EQ(field(w)->text(), QString()) << "it did not press Clear";
    EXPECT_EQ(w->results().rowCount(), 0) << "it did not press Clear";
    EXPECT_EQ(focusName(), QStringLiteral("EditField1")) << "Clear kept the keyboard";
    typeKeys(QStringLiteral("bat"));
    EXPECT_EQ(field(w)->text(), QStringLiteral("bat"));

    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("FindButton"));
    pressKey(key);
    EXPECT_EQ(found(w), batman) << "it did not press Find";
    EXPECT_EQ(field(w)->text(), QStringLiteral("bat"));
    EXPECT_EQ(focusName(), QStringLiteral("FindButton"));
    EXPECT_EQ(sounds.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(, FindWindowKeys, ::testing::Values(Qt::Key_Space, Qt::Key_Return),
                         [](const auto &info) { return info.param == Qt::Key_Space ? "Space" : "Return"; });

// The window shows where the keyboard is and what Return does: a button with the keyboard looks
// otherwise than without it, and Return's button is drawn as the default, so Return presses
// the focused button and else Find.
TEST_F(FindWindowTest, TheButtonWithTheKeyboardShowsItAndIsReturns)
{
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    focusOn(field(w));
    QPushButton *clear = button(w, "PushButton1");
    QPushButton *find = button(w, "FindButton");
    const auto looks = [](QPushButton *b) { return b->grab().toImage(); };
    const QImage clearAlone = looks(clear);
    const QImage findAlone = looks(find);
    EXPECT_TRUE(find->isDefault());
    EXPECT_FALSE(clear->isDefault());

    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("PushButton1"));
    EXPECT_TRUE(looks(clear) != clearAlone) << "nothing shows the keyboard on Clear";
    EXPECT_TRUE(clear->isDefault()) << "Clear has the keyboard, but Return's button is another";
    EXPECT_FALSE(find->isDefault()) << "Find is drawn as Return's button while Clear has the keyboard";

    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("FindButton"));
    EXPECT_TRUE(find->isDefault());
    EXPECT_FALSE(clear->isDefault());
    EXPECT_TRUE(looks(clear) == clearAlone) << "Clear still looks as though it had the keyboard";
    EXPECT_TRUE(looks(find) != findAlone) << "nothing shows the keyboard on Find";

    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("ResultList"));
    EXPECT_TRUE(find->isDefault()) << "Return's button is Find again once no button has the keyboard";
    EXPECT_TRUE(looks(find) == findAlone) << "Find still looks as though it had the keyboard";
}

TEST_F(FindWindowTest, DoubleClickShowsTheTitleInItsTabWithoutTouchingTicks)
{
    session.main.listBox(6).setRows(listWith(QStringLiteral("Astro City Special"), 40));
    session.main.listBox(5).setRows(listWith(QStringLiteral("Wizard #164"), 0));
    const QString totals = session.selection.totalSelected();
    const QStringList thisWeek = session.printWindow.ThisWeek;
    window().setTab(0);

    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("astro city"));
    ASSERT_EQ(found(w), QStringList({"Astro City Special|ListBox6|40"}));
    doubleClick(w, 0);
    EXPECT_EQ(window().tab(), 4) << "Others";
    EXPECT_EQ(selectedTitle(6), QStringLiteral("Astro City Special"));
    EXPECT_EQ(topTitle(6), QStringLiteral("Astro City Special"));
    EXPECT_FALSE(session.main.listBox(6).isTicked(40));
    EXPECT_EQ(session.selection.totalSelected(), totals);
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeek);
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(w->results().rowCount(), 1);

    search(w, QStringLiteral("wizard"));
    doubleClick(w, 0);
    EXPECT_EQ(window().tab(), 5) << "Wizard";
    EXPECT_EQ(selectedTitle(5), QStringLiteral("Wizard #164"));
    EXPECT_EQ(topTitle(5), QStringLiteral("Wizard #164"));
    // Again on the tab shown: still selected and scrolled to.
    window().listBox(5)->clearSelection();
    doubleClick(w, 0);
    EXPECT_EQ(window().tab(), 5);
    EXPECT_EQ(selectedTitle(5), QStringLiteral("Wizard #164"));
    EXPECT_EQ(sounds.beeps, 0);
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(FindWindowTest, ResultsAreCheckedAgainstListsReloadedSinceTheSearch)
{
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("x-men"));
    ASSERT_EQ(found(w), QStringList({"Astonishing X-Men #9|ListBox4|0"}));

    // Reloaded with the title further down: it is found where it stands now.
    QList<ReleaseRow> moved = listWith(QStringLiteral("Astonishing X-Men #9"), 30);
    session.main.listBox(4).setRows(moved);
    doubleClick(w, 0);
    EXPECT_EQ(window().tab(), 3);
    EXPECT_EQ(selectedTitle(4), QStringLiteral("Astonishing X-Men #9"));

    // Next week has no such title: a beep, and nothing moves.
    window().setTab(1);
    window().NextWeek_Action();
    ASSERT_TRUE(session.main.nwPressed);
    const int beeps = sounds.beeps;
    doubleClick(w, 0);
    EXPECT_EQ(sounds.beeps, beeps + 1);
    EXPECT_EQ(window().tab(), 1);
    EXPECT_TRUE(selectedTitle(4).isEmpty());

    // Emptied lists: the stored row lies past the end.
    for (int n = 1; n <= 8; ++n)
        session.main.listBox(n).clear();
    doubleClick(w, 0);
    EXPECT_EQ(sounds.beeps, beeps + 2);
    // Below the last result: nothing at all.
    w->ResultList_DoubleClick(5);
    w->ResultList_DoubleClick(-1);
    EXPECT_EQ(sounds.beeps, beeps + 2);
}

// The heading's arrow says how the rows stand: none while they are in search order (the title
// column still takes typed letters), the order of the last click once they are sorted.
TEST_F(FindWindowTest, TheHeadingSortsResultsWhichKeepWhereTheyStood)
{
    QPointer<FindWindow> w = open();
    TypeSelectListBox *list = w->resultList();
    QHeaderView *heading = list->header();
    const auto arrow = [heading]() -> std::string {
        if (!heading->isSortIndicatorShown())
            return "none";
        return heading->sortIndicatorOrder() == Qt::AscendingOrder ? "ascending" : "descending";
    };
    EXPECT_EQ(arrow(), "none") << "before any search";
    search(w, QStringLiteral("a"));
    const QStringList searchOrder = found(w);
    // The title column is the list's sort column from the start; the search does not sort.
    EXPECT_EQ(list->sortedColumn(), 0);
    EXPECT_EQ(arrow(), "none") << "the rows are in search order";

    const auto clickHeading = [heading] {
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(0) + 10, 5));
    };
    clickHeading();
    EXPECT_EQ(list->sortedColumn(), 0);
    QStringList sorted = searchOrder;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(found(w), sorted);
    EXPECT_EQ(arrow(), "ascending");
    EXPECT_TRUE(found(w).contains(QStringLiteral("Wizard #164|ListBox5|0")));
    clickHeading();
    EXPECT_EQ(found(w), QStringList(sorted.rbegin(), sorted.rend())) << "a second click reverses";
    EXPECT_EQ(arrow(), "descending");

    // A new search stands in search order again, and the next click sorts it ascending.
    search(w, QStringLiteral("a"));
    EXPECT_EQ(found(w), searchOrder);
    EXPECT_EQ(arrow(), "none") << "a new search is in search order again";
    EXPECT_EQ(list->sortedColumn(), 0);
    clickHeading();
    EXPECT_EQ(found(w), sorted);
    EXPECT_EQ(arrow(), "ascending");
    QTest::mouseClick(button(w, "PushButton1"), Qt::LeftButton);
    EXPECT_EQ(arrow(), "none") << "after Clear";
}

TEST_F(FindWindowTest, CtrlWClosesAndTheNextWindowStartsEmpty)
{
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                             Qt::ControlModifier | Qt::ShiftModifier}) {
        QPointer<FindWindow> w = open();
        search(w, QStringLiteral("batman"));
        // The command brings the open window back as it is.
        program->menu().item(QStringLiteral("ToolsFind"))->trigger();
        EXPECT_EQ(archives().findWindow(), w.data());
        EXPECT_EQ(field(w)->text(), QStringLiteral("batman"));
        // Escape is no cancel key here.
        QTest::keyClick(field(w), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());

        focusOn(field(w));
        pressKey(Qt::Key_W, mods);
        ASSERT_EVENTUALLY(w.isNull());
        EXPECT_EQ(archives().findWindow(), nullptr);
        QPointer<FindWindow> fresh = open();
        EXPECT_TRUE(field(fresh)->text().isEmpty());
        EXPECT_EQ(fresh->results().rowCount(), 0);
        fresh->close();
        ASSERT_EVENTUALLY(fresh.isNull());
    }
}

TEST_F(FindWindowTest, SearchesTheArchivedWeekWhileItIsShown)
{
    ASSERT_TRUE(Globals::LoadArchivedData(session, QStringLiteral("2005-03-02")));
    QPointer<FindWindow> w = open();
    search(w, QStringLiteral("batman"));
    EXPECT_EQ(found(w), QStringList({"Batman #636|ListBox2|0"}));
}

} // namespace
} // namespace varnolt::test
