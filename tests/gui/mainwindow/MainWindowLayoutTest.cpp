/*
 * Checks where the main window puts its controls for several content sizes, its minimum size, its
 * starting texts, fonts and tab captions, and how its count lines follow the session's figures. It
 * also checks how tabs switch the visible list, the count line and the focus. Layout cases are a
 * table: each gives a content size and the exact geometry expected of some controls, looked up by
 * object name. Tab cases map each tab index to its list box and count label, and show that tab 4
 * holds list 6 while tab 5 holds list 5.
 */
#include "MainWindowFixture.h"

#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace varnolt;
using test::MainWindowFixture;

namespace {

// Expected geometry of one control, relative to its parent as QWidget::geometry() reports it.
struct Placed
{
    const char *control;
    QRect rect;
};

struct LayoutCase
{
    const char *name;
    QSize content;
    QList<Placed> expected;
};

// gtest calls PrintTo to print a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class Layout : public MainWindowFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(Layout, PlacesEveryControlByTheWindowSize)
{
    const LayoutCase &c = GetParam();
    resizeContent(c.content.width(), c.content.height());
    // Checked before the controls, because a size clamped to the minimum would make every rect
    // below fail for a different reason.
    ASSERT_EQ(window->contentSize(), c.content);
    for (const Placed &p : c.expected) {
        const QWidget *w = control(p.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.rect) << p.control;
    }
}

// The rects follow fixed margins. Width 688 leaves 648 after 20 on each side, and raising the
// height from 564 to 600 adds the same 36 to the tab panel (386 to 422) and to its list (276 to
// 312). The week buttons, each 95 wide with a 12 gap, are centred: (688 - 202) / 2 = 243, and
// width 1000 gives 399. They sit 108 above the bottom, so y is 456 at height 564, and Save sits 20
// from the right edge: 688 - 20 - 72 = 596.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Layout,
    ::testing::Values(
        LayoutCase{"Created",
                   {688, 564},
                   {{"WeekText", {20, 19, 648, 20}},
                    {"TabPanel1", {20, 50, 648, 386}},
                    {"ListBox1", {40, 100, 608, 276}},
                    {"ListBox8", {40, 100, 608, 276}},
                    {"DHtext", {40, 396, 608, 20}},
                    {"RelatedText", {40, 396, 608, 20}},
                    {"ThisWeekButton", {243, 456, 95, 25}},
                    {"NextWeek", {350, 456, 95, 25}},
                    {"Separator1", {20, 501, 648, 4}},
                    {"TotalSelected", {20, 516, 489, 20}},
                    {"DetailText", {20, 532, 489, 20}},
                    {"PrintButton", {512, 524, 72, 20}},
                    {"SaveButton", {596, 524, 72, 20}}}},
        LayoutCase{"Smallest",
                   {688, 385},
                   {{"TabPanel1", {20, 50, 648, 207}},
                    {"ListBox4", {40, 100, 608, 97}},
                    {"MarvelText", {40, 217, 608, 20}},
                    {"ThisWeekButton", {243, 277, 95, 25}},
                    {"NextWeek", {350, 277, 95, 25}},
                    {"SaveButton", {596, 345, 72, 20}}}},
        LayoutCase{"Wide",
                   {1000, 600},
                   {{"WeekText", {20, 19, 960, 20}},
                    {"TabPanel1", {20, 50, 960, 422}},
                    {"ListBox6", {40, 100, 920, 312}},
                    {"OtherText", {40, 432, 920, 20}},
                    {"ThisWeekButton", {399, 492, 95, 25}},
                    {"NextWeek", {506, 492, 95, 25}},
                    {"Separator1", {20, 537, 960, 4}},
                    {"TotalSelected", {20, 552, 801, 20}},
                    {"DetailText", {20, 568, 801, 20}},
                    {"PrintButton", {824, 560, 72, 20}},
                    {"SaveButton", {908, 560, 72, 20}}}},
        LayoutCase{"VeryWide",
                   {2000, 900},
                   {{"ThisWeekButton", {899, 792, 95, 25}}, {"NextWeek", {1006, 792, 95, 25}}}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

TEST_F(MainWindowFixture, NeverSmallerThan688By385)
{
    // Both a whole-window resize and a content resize below the minimum are tried, and each leaves
    // the content at 688 by 385.
    window->resize(400, 200);
    QTest::qWait(0);
    EXPECT_EQ(window->contentSize(), QSize(688, 385));
    resizeContent(300, 100);
    EXPECT_EQ(window->contentSize(), QSize(688, 385));
    // 97 matches the Smallest case: 179 less than the 276 at height 564, the same amount as 564 -
    // 385.
    EXPECT_EQ(control("ListBox1")->size(), QSize(608, 97));
}

TEST_F(MainWindowFixture, StartsWithItsDesignTextsAndTitle)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnolt"));
    EXPECT_EQ(window->contentSize(), QSize(688, 564));
    EXPECT_EQ(label("WeekText")->text(), QStringLiteral("No data files installed"));
    for (const char *name : {"DHtext", "DCtext", "ImageText", "MarvelText", "OtherText",
                             "WizardText", "MagText", "RelatedText"})
        EXPECT_EQ(label(name)->text(), QStringLiteral("No data files installed")) << name;
    EXPECT_TRUE(label("TotalSelected")->text().isEmpty());
    EXPECT_TRUE(label("DetailText")->text().isEmpty());
    EXPECT_EQ(control<QPushButton>("SaveButton")->text(), QStringLiteral("Save"));
    EXPECT_EQ(control<QPushButton>("PrintButton")->text(), QStringLiteral("Print"));
    EXPECT_EQ(control<QPushButton>("ThisWeekButton")->text(), QStringLiteral("This Week"));
    EXPECT_EQ(control<QPushButton>("NextWeek")->text(), QStringLiteral("Next Week"));
    EXPECT_EQ(control<QPushButton>("ThisWeekButton")->focusPolicy(), Qt::NoFocus);
    // The lists in the 12-point system font: 12/13 of the desktop's normal size.
    for (int n = 1; n <= 8; ++n)
        EXPECT_DOUBLE_EQ(list(n)->font().pointSizeF(), window->font().pointSizeF() * 12 / 13) << n;

    // Every label shows outside text as plain text, never as markup.
    for (QLabel *l : window->findChildren<QLabel *>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();

    const auto *tabs = control<QTabWidget>("TabPanel1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Dark Horse", "DC Comics", "Image", "Marvel", "Others",
                                     "Wizard", "Magazines", "Related"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MainWindowFixture, TextsFollowTheSessionState)
{
    EXPECT_EQ(label("WizardText")->text(), QStringLiteral("No data files installed"));
    EXPECT_TRUE(label("TotalSelected")->text().isEmpty());

    session.main.setWeekText(QStringLiteral("Shipping This Week: May 5, 2004"));
    // List n gets n selected out of 10n rows, so the Wizard line reading 5 out of 50 ties it to
    // list 5, and the Others line reading 6 out of 60 ties it to list 6.
    std::array<int, 8> selected;
    std::array<int, 8> rows;
    for (int n = 1; n <= 8; ++n) {
        selected[n - 1] = n;
        rows[n - 1] = 10 * n;
    }
    SelectionTotals totals;
    totals.selected = 2;
    totals.rows = 9;
    // 524 cents should come out as $5.24 in the total line.
    totals.baseCents = totals.netCents = totals.totalCents = 524;
    session.selection.setFigures(selected, rows, totals, {});
    EXPECT_EQ(label("WeekText")->text(), QStringLiteral("Shipping This Week: May 5, 2004"));
    EXPECT_EQ(label("WizardText")->text(), QStringLiteral("5 out of 50 new Wizard items are selected."));
    EXPECT_EQ(label("OtherText")->text(),
              QStringLiteral("6 out of 60 new miscellaneous items are selected."));
    EXPECT_EQ(label("TotalSelected")->text(),
              QStringLiteral("2 out of 9 titles selected totalling $5.24."));
    EXPECT_EQ(label("DetailText")->text(), QStringLiteral("$0.00 base + $0.00 tax."));
}

struct TabCase
{
    int tab;
    int listBox;
    const char *countText;
};

class Tabs : public MainWindowFixture, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(Tabs, EachTabShowsItsOwnListAndCountLineAndFocusesTheList)
{
    const TabCase &c = GetParam();
    auto *tabs = control<QTabWidget>("TabPanel1");
    // A click on the tab, as the user does it.
    QTabBar *bar = tabs->tabBar();
    // Clicking the tab bar at the centre of the tab's rect takes the same path as a user's click,
    // not setCurrentIndex.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.tab).center());
    EXPECT_EQ(window->tab(), c.tab);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(list(n)->isVisible(), n == c.listBox) << n;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        // Labels ending in Text are the count lines, except WeekText and DetailText, which show on
        // every tab.
        if (l->objectName().endsWith(QStringLiteral("Text")) && l->objectName() != "WeekText"
            && l->objectName() != "DetailText") {
            EXPECT_EQ(l->isVisible(), l->objectName() == QLatin1String(c.countText))
                << l->objectName().toStdString();
        }
    }
    EXPECT_EQ(window->focusWidget(), list(c.listBox));
    // The texts and buttons below the tabs show on every tab.
    for (const char *name : {"WeekText", "ThisWeekButton", "NextWeek", "TotalSelected",
                             "DetailText", "SaveButton", "PrintButton"})
        EXPECT_TRUE(control(name)->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(PublisherTable, Tabs,
                         ::testing::Values(TabCase{0, 1, "DHtext"}, TabCase{1, 2, "DCtext"},
                                           TabCase{2, 3, "ImageText"}, TabCase{3, 4, "MarvelText"},
                                           TabCase{4, 6, "OtherText"}, TabCase{5, 5, "WizardText"},
                                           TabCase{6, 7, "MagText"}, TabCase{7, 8, "RelatedText"}));

TEST_F(MainWindowFixture, SettingTheTabFromCodeMovesTheFocusLikeAClick)
{
    window->setTab(5);
    EXPECT_EQ(window->tab(), 5);
    EXPECT_EQ(window->focusWidget(), list(5));
    // Focus is moved away first, so the repeated call must bring it back to list 5 by itself.
    list(1)->setFocus();
    window->setTab(5); // the same tab again still focuses its list
    EXPECT_EQ(window->focusWidget(), list(5));
    // Indexes below 0 or past the eighth tab are ignored, leaving both the tab and the focus as
    // they were.
    for (int outside : {-1, 8, 100}) {
        window->setTab(outside);
        EXPECT_EQ(window->tab(), 5);
        EXPECT_EQ(window->focusWidget(), list(5));
    }
}

} // namespace
