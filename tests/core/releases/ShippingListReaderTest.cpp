#include "core/mainwindow/MainWindowState.h"
#include "core/releases/ShippingList.h"

#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

QStringList titles(const ReleaseListModel &list)
{
    QStringList out;
    for (const ReleaseRow &r : list.rows())
        out << r.title;
    return out;
}

class ReaderTest : public ::testing::Test
{
protected:
    TempHome home;
    MainWindowState main;

    // What a loader does first: read the file, then show it (only when it was read).
    bool load(const QString &path, PriceRule rule, SortHeadingStep step)
    {
        ShippingList read;
        QString error;
        if (!ShippingList::read(path, rule, &read, &error)) {
            EXPECT_FALSE(error.isEmpty());
            return false;
        }
        main.showList(std::move(read), step);
        return true;
    }
    bool read(const QByteArray &content, PriceRule rule = PriceRule::LeadingDollar,
              SortHeadingStep step = SortHeadingStep::Late)
    {
        return load(home.write(QStringLiteral("list.txt"), content), rule, step);
    }
    ReleaseListModel &list(int n) { return main.listBox(n); }
    int totalRows()
    {
        int n = 0;
        for (int i = 1; i <= 8; ++i)
            n += list(i).rowCount();
        return n;
    }
};

TEST_F(ReaderTest, ReadsTheFixtureWeekIntoItsLists)
{
    ASSERT_TRUE(load(test::dataFile(QStringLiteral("releases/week-lf.txt")),
                                 PriceRule::LeadingDollar, SortHeadingStep::Late));
    EXPECT_EQ(main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));

    // A heading twice appends its second section; "Comics$Wizard" keeps Marvel current;
    // the item before any heading goes nowhere.
    EXPECT_EQ(titles(list(2)), QStringList({"Batman #627", "Green Lantern #178", "Superman #205"}));
    EXPECT_EQ(titles(list(4)),
              QStringList({"Amazing Spider-Man #508", "X-Men #157", "Marvel'S Finest"}));
    EXPECT_EQ(titles(list(1)), QStringList({"Hellboy Weird Tales #4"}));
    EXPECT_EQ(titles(list(3)), QStringList({"Invincible #12"}));
    EXPECT_EQ(titles(list(5)), QStringList({"Wizard #154"}));
    EXPECT_EQ(titles(list(6)), QStringList({"MacHine Man #1"}));
    EXPECT_EQ(titles(list(7)), QStringList({"Starlog #324"}));
    EXPECT_EQ(titles(list(8)), QStringList({"Spider-Man Statue"}));
    EXPECT_EQ(totalRows(), 12);

    const ReleaseRow &batman = list(2).row(0);
    EXPECT_EQ(batman.code, QStringLiteral("MAR040001"));
    EXPECT_EQ(batman.price, QStringLiteral("2.25"));
    EXPECT_EQ(batman.priceCents, 225);
    EXPECT_FALSE(batman.ticked);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(list(n).headingIndex(), ReleaseListModel::TitleColumn);
}

TEST_F(ReaderTest, LineEndsAndEncodingsReadAlike)
{
    ASSERT_TRUE(load(test::dataFile(QStringLiteral("releases/week-lf.txt")),
                                 PriceRule::LeadingDollar, SortHeadingStep::Late));
    std::array<QStringList, 8> lf;
    for (int n = 1; n <= 8; ++n)
        lf[n - 1] = titles(list(n));
    const QString caption = main.weekText();

    ASSERT_TRUE(load(test::dataFile(QStringLiteral("releases/week-crlf.txt")),
                                 PriceRule::LeadingDollar, SortHeadingStep::Late));
    EXPECT_EQ(main.weekText(), caption);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(titles(list(n)), lf[n - 1]) << "list " << n;
    EXPECT_EQ(list(8).row(0).price, QStringLiteral("150.00")) << "no CR left on the price";

    // CR-only line ends and a BOM.
    ASSERT_TRUE(read("\xEF\xBB\xBFShipping This Week: May 5, 2004\rDC Comics\rX1\tBATMAN\t$2.25\r"));
    EXPECT_EQ(main.weekText(), caption);
    EXPECT_EQ(titles(list(2)), QStringList({"Batman"}));

    ASSERT_TRUE(load(test::dataFile(QStringLiteral("releases/week-latin1.txt")),
                                 PriceRule::LeadingDollar, SortHeadingStep::Late));
    EXPECT_EQ(titles(list(6)), QStringList({QStringLiteral("Caf\u00e9 Noir #1"), "Night de Luxe"}));
}

struct RouteCase
{
    const char *name;
    const char *heading;
    int listBox; // 0: no heading, the line is an item of the list current before it
};

void PrintTo(const RouteCase &c, std::ostream *os) { *os << c.name; }

class Routing : public ReaderTest, public ::testing::WithParamInterface<RouteCase>
{
};

TEST_P(Routing, SendsTheItemsAfterAHeadingToItsList)
{
    const RouteCase &c = GetParam();
    // Start in the Related list so that a line that is no heading shows up there.
    const QByteArray file = QByteArray("Shipping This Week: May 5, 2004\nMerchandise\n") + c.heading
                            + "\nC1\tTITLE\t$1.00\n";
    ASSERT_TRUE(read(file));
    const int expected = c.listBox == 0 ? 8 : c.listBox;
    EXPECT_EQ(titles(list(expected)).last(), QStringLiteral("Title"));
    EXPECT_EQ(totalRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, Routing,
    ::testing::Values(RouteCase{"dark_horse_comics", "Dark Horse Comics", 1},
                      RouteCase{"dark_horse", "dark horse", 1},
                      RouteCase{"dc_comics", "DC Comics", 2},
                      RouteCase{"dc_comics_tab_capitals", "DC COMICS\t", 2},
                      RouteCase{"image", "Image", 3},
                      RouteCase{"image_comics", "Image Comics", 3},
                      RouteCase{"marvel", "Marvel", 4},
                      RouteCase{"marvel_comics_capitals", "MARVEL COMICS", 4},
                      RouteCase{"marvle_small", "marvle comics", 4},
                      RouteCase{"wizard_entertainment", "Wizard Entertainment", 5},
                      RouteCase{"wizard_trailing_blank", "Wizard Entertainment ", 5},
                      RouteCase{"wizard", "Wizard", 5},
                      RouteCase{"comics_alone", "Comics", 6},
                      RouteCase{"magazines", "Magazines", 7},
                      RouteCase{"premiers", "Premiers", 7},
                      RouteCase{"related_merchandise", "Related Merchandise", 8},
                      RouteCase{"spanning_names", "Comics$Wizard", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReaderTest, NearHeadingsAreItemLines)
{
    ASSERT_TRUE(read("W\nMarvel\nMarvel Comics\t\nMarvel Comics \nPLAIN LINE\n"));
    ASSERT_EQ(list(4).rowCount(), 3);
    // "Marvel Comics" + tab: empty title, the name as code, empty price.
    EXPECT_EQ(list(4).row(0).title, QString());
    EXPECT_EQ(list(4).row(0).code, QStringLiteral("Marvel Comics"));
    EXPECT_EQ(list(4).row(0).price, QString());
    EXPECT_EQ(list(4).row(1).code, QStringLiteral("Marvel Comics "));
    // A line without a tab is a code alone.
    EXPECT_EQ(list(4).row(2).code, QStringLiteral("PLAIN LINE"));
    EXPECT_EQ(list(4).row(2).title, QString());
}

struct PriceCase
{
    const char *name;
    const char *field;
    const char *leadingDollar;
    const char *firstCharacter;
};

void PrintTo(const PriceCase &c, std::ostream *os) { *os << c.name; }

class PriceRules : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(PriceRules, GiveThePriceText)
{
    const PriceCase &c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    EXPECT_EQ(ShippingList::priceText(field, PriceRule::LeadingDollar), QString::fromLatin1(c.leadingDollar));
    EXPECT_EQ(ShippingList::priceText(field, PriceRule::FirstCharacter), QString::fromLatin1(c.firstCharacter));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PriceRules,
    ::testing::Values(PriceCase{"dollar_amount", "$2.99", "2.99", "2.99"},
                      PriceCase{"no_dollar", "2.99", "2.99", ".99"},
                      PriceCase{"letters", "PI", "PI", "I"},
                      PriceCase{"dollar_only", "$", "", ""},
                      PriceCase{"empty", "", "", ""},
                      PriceCase{"two_dollars", "$$5", "$5", "$5"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReaderTest, ShortFiles)
{
    ASSERT_TRUE(read("Shipping This Week: May 5, 2004\n"));
    EXPECT_EQ(main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
    EXPECT_EQ(totalRows(), 0);

    ASSERT_TRUE(read(""));
    EXPECT_EQ(main.weekText(), QString());
    EXPECT_EQ(totalRows(), 0);

    // The date line is shown in title case.
    ASSERT_TRUE(read("SHIPPING THIS WEEK: MAY 5, 2004\n"));
    EXPECT_EQ(main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
}

TEST_F(ReaderTest, AMissingOrUnreadableFileChangesNothing)
{
    ASSERT_TRUE(read("Shipping This Week: May 5, 2004\nDC Comics\nX1\tBATMAN\t$2.25\n"));
    list(2).setTicked(0, true);
    list(7).setHeadingIndex(ReleaseListModel::PriceColumn);
    list(1).setHeadingIndex(ReleaseListModel::CodeColumn);

    const QString folderInPlace = home.root() + QStringLiteral("/folder.txt");
    QDir().mkpath(folderInPlace);
    for (const QString &path : {home.root() + QStringLiteral("/missing.txt"), folderInPlace}) {
        for (const SortHeadingStep step : {SortHeadingStep::Late, SortHeadingStep::Early}) {
            EXPECT_FALSE(load(path, PriceRule::LeadingDollar, step));
            EXPECT_EQ(main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
            ASSERT_EQ(list(2).rowCount(), 1);
            EXPECT_TRUE(list(2).isTicked(0));
            EXPECT_EQ(list(1).headingIndex(), ReleaseListModel::CodeColumn);
            EXPECT_EQ(list(7).headingIndex(), ReleaseListModel::PriceColumn);
        }
    }
}

TEST_F(ReaderTest, EarlySortHeadingLeavesMagazinesAndRelatedAlone)
{
    for (int n = 1; n <= 8; ++n)
        list(n).setHeadingIndex(ReleaseListModel::PriceColumn);
    ASSERT_TRUE(read("W\nMagazines\nX\tY\t$1\n", PriceRule::FirstCharacter, SortHeadingStep::Early));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(list(n).headingIndex(), ReleaseListModel::TitleColumn) << n;
    EXPECT_EQ(list(7).headingIndex(), ReleaseListModel::PriceColumn);
    EXPECT_EQ(list(8).headingIndex(), ReleaseListModel::PriceColumn);
}

TEST_F(ReaderTest, ANewReadReplacesTicksAndRows)
{
    ASSERT_TRUE(read("W\nImage\nA\tONE\t$1\nB\tONE\t$1\n"));
    EXPECT_EQ(titles(list(3)), QStringList({"One", "One"})) << "the same title twice gives two rows";
    list(3).setTicked(0, true);
    ASSERT_TRUE(read("W\nImage\nA\tONE\t$1\n"));
    ASSERT_EQ(list(3).rowCount(), 1);
    EXPECT_FALSE(list(3).isTicked(0));
}

} // namespace
