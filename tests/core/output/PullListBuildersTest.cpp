/*
 * Tests the eight pull-list builders and chooseBuilder, which picks one from three settings
 * strings: divide into publisher groups, show the price, show the code. PullListFixture supplies
 * the session. setLayout writes the settings, setRows fills a numbered list with items (ticked
 * unless a fourth value of false is given), build runs a builder, output reads the print window's
 * field, and bars shows each carriage return as "|". Divided builders write a caption and its
 * lines for each list in list-number order and stage each group. Plain builders sort every ticked
 * line into one list without captions.
 */
#include "support/PullListFixture.h"

#include "core/output/PullListBuilders.h"
#include "core/output/PullListPreparation.h"

namespace varnolt::test {
namespace {

// --- Which builder the three settings choose, seen through what it writes ---------------

struct ChoiceCase
{
    const char *name;
    const char *divide;
    const char *price;
    const char *code;
    PullListBuilder builder;
    const char *output; // "|" stands for a carriage return
};

class BuilderChoice : public PullListFixture, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(BuilderChoice, RunsTheBuilderOfTheSettingsAndWritesItsLines)
{
    const ChoiceCase &c = GetParam();
    // Sets divide, price and code, in that order.
    setLayout(c.divide, c.price, c.code);
    // Lists 2 and 4 carry the DC COMICS and MARVEL captions in divided output.
    setRows(2, {{"Batman #1", "JUN05 0001", "2.99"}});
    setRows(4, {{"Amazing Spider-Man #5", "JUN05 0100", "3.50"}});

    // The choice is checked directly and then through what the chosen builder writes.
    EXPECT_EQ(chooseBuilder(session.prefs), c.builder);
    build(chooseBuilder(session.prefs));
    EXPECT_EQ(bars(output()), QString::fromUtf8(c.output));
}

using B = PullListBuilder;
// Divided output wraps each group as a carriage return, the caption, the lines, then a carriage
// return. Plain output sorts the lines, so Amazing Spider-Man from list 4 comes before Batman from
// list 2.
INSTANTIATE_TEST_SUITE_P(
    Settings, BuilderChoice,
    ::testing::Values(
        ChoiceCase{"DividedPriceCode", "true", "true", "true",
                   B::GatherItemsDividedWithPriceAndCode,
                   "|DC COMICS|Batman #1, JUN05 0001, $2.99||MARVEL|Amazing Spider-Man #5, JUN05 "
                   "0100, $3.50|"},
        ChoiceCase{"DividedPrice", "true", "true", "false", B::GatherItemsDividedWithPrice,
                   "|DC COMICS|Batman #1, $2.99||MARVEL|Amazing Spider-Man #5, $3.50|"},
        ChoiceCase{"DividedCode", "true", "false", "true", B::GatherItemsDividedWithCode,
                   "|DC COMICS|Batman #1, JUN05 0001||MARVEL|Amazing Spider-Man #5, JUN05 0100|"},
        ChoiceCase{"Divided", "true", "false", "false", B::GatherItemsDivided,
                   "|DC COMICS|Batman #1||MARVEL|Amazing Spider-Man #5|"},
        ChoiceCase{"PlainPriceCode", "false", "true", "true", B::GatherItemsWithPriceAndCode,
                   "Amazing Spider-Man #5, JUN05 0100, $3.50|Batman #1, JUN05 0001, $2.99|"},
        ChoiceCase{"PlainPrice", "false", "true", "false", B::GatherItemsWithPrice,
                   "Amazing Spider-Man #5, $3.50|Batman #1, $2.99|"},
        ChoiceCase{"PlainCode", "false", "false", "true", B::GatherItemsWithCode,
                   "Amazing Spider-Man #5, JUN05 0100|Batman #1, JUN05 0001|"},
        ChoiceCase{"Plain", "false", "false", "false", B::GatherItems,
                   "Amazing Spider-Man #5|Batman #1|"},
        // Flags compare ignoring case; anything but "true" is off, so one builder always runs.
        ChoiceCase{"CapitalFlags", "TRUE", "True", "FALSE", B::GatherItemsDividedWithPrice,
                   "|DC COMICS|Batman #1, $2.99||MARVEL|Amazing Spider-Man #5, $3.50|"},
        ChoiceCase{"EmptyDivideIsPlain", "", "true", "false", B::GatherItemsWithPrice,
                   "Amazing Spider-Man #5, $3.50|Batman #1, $2.99|"},
        ChoiceCase{"OtherTextIsOff", "yes", "1", "on", B::GatherItems,
                   "Amazing Spider-Man #5|Batman #1|"},
        ChoiceCase{"TrueWithBlankIsOff", "true", "true ", " true", B::GatherItemsDivided,
                   "|DC COMICS|Batman #1||MARVEL|Amazing Spider-Man #5|"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Plain builders ------------------------------------------------------------------------

using PlainBuilders = PullListFixture;

TEST_F(PlainBuilders, SortAllPublishersIntoOneListWithoutCaptions)
{
    // The fourth value false leaves Aliens unticked, so it is left out.
    setRows(1, {{"Hellboy #3", "A1", "2.99"}, {"Aliens #1", "A2", "3.25", false}});
    setRows(4, {{"X-Men #200", "B1", "2.25"}, {"amazing Fantasy #9", "B2", "4.00"}});
    setRows(8, {{"Batman Statue", "C1", "150.00"}});

    build(PullListBuilder::GatherItemsWithPrice);
    // The sort ignores case: "amazing Fantasy" comes first, though in code-point order its
    // lower-case a would follow every capital. "Batman Statue" from list 8 sits among the others
    // with no caption.
    EXPECT_EQ(bars(output()), QStringLiteral("amazing Fantasy #9, $4.00|Batman Statue, $150.00|"
                                             "Hellboy #3, $2.99|X-Men #200, $2.25|"));
    // The staging list holds the four lines written.
    EXPECT_EQ(session.printWindow.DataListBox.size(), 4);
}

TEST_F(PlainBuilders, SortByTheWholeLineAndKeepDuplicates)
{
    // The sort key is the whole line, code and price included, and both identical rows appear.
    setRows(3, {{"Spawn #2", "S2", "2.50"}, {"Spawn", "S9", "1.00"}, {"Spawn #2", "S2", "2.50"}});
    build(PullListBuilder::GatherItemsWithPriceAndCode);
    EXPECT_EQ(bars(output()),
              QStringLiteral("Spawn #2, S2, $2.50|Spawn #2, S2, $2.50|Spawn, S9, $1.00|"));
}

TEST_F(PlainBuilders, CopyCellsAsTheyStand)
{
    struct Case
    {
        const char *name;
        PullListBuilder builder;
        Item item;
        const char *output;
    };
    // The price follows "$" exactly as written, even when empty or padded with blanks, and an
    // empty title still writes an empty line.
    const Case cases[] = {
        {"empty price", PullListBuilder::GatherItemsWithPrice, {"Atom #1", "X9", ""}, "Atom #1, $|"},
        {"empty code", PullListBuilder::GatherItemsWithPriceAndCode, {"Atom #1", "", "1.00"},
         "Atom #1, , $1.00|"},
        {"empty title", PullListBuilder::GatherItems, {"", "X9", "1.00"}, "|"},
        {"comma in title", PullListBuilder::GatherItemsWithCode, {"Love, Death #1", "X9", "1.00"},
         "Love, Death #1, X9|"},
        {"blanks kept", PullListBuilder::GatherItemsWithPrice, {" Atom ", "X9", " 1.0 "},
         " Atom , $ 1.0 |"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces list 7's rows, so no item carries over into the next case.
        setRows(7, {c.item});
        build(c.builder);
        EXPECT_EQ(bars(output()), QString::fromUtf8(c.output));
    }
}

TEST_F(PlainBuilders, NothingTickedEmptiesTheFieldAndTheStagingList)
{
    setRows(2, {{"Batman #1", "A", "1.00", false}});
    // The field starts with an old document, which the builder must clear rather than append to.
    session.printWindow.OutputField.setText(QStringLiteral("Reader's Pull List For x.\r\rOld\r"));
    session.printWindow.DataListBox = {QStringLiteral("stale")};

    build(PullListBuilder::GatherItems);
    EXPECT_EQ(output(), QString());
    // The stale staging entry is cleared as well.
    EXPECT_TRUE(session.printWindow.DataListBox.isEmpty());
}

TEST_F(PlainBuilders, LeaveTheListsAsTheyWere)
{
    setRows(5, {{"Wizard #1", "W", "4.99"}, {"Toyfare #2", "T", "4.99", false}});
    // Showing the list by heading 2 must not lead the builder to change the list.
    session.main.listBox(5).setHeadingIndex(2);
    const QList<bool> ticks = session.main.listBox(5).ticks();

    build(PullListBuilder::GatherItemsWithPriceAndCode);
    // Ticks, heading and row order are all unchanged after building.
    EXPECT_EQ(session.main.listBox(5).ticks(), ticks);
    EXPECT_EQ(session.main.listBox(5).headingIndex(), 2);
    EXPECT_EQ(session.main.listBox(5).row(0).title, QStringLiteral("Wizard #1"));
}

// --- Divided builders ----------------------------------------------------------------------

using DividedBuilders = PullListFixture;

TEST_F(DividedBuilders, WizardComesBeforeOthersInListBoxNumberOrder)
{
    setRows(6, {{"Invincible #1", "O1", "2.99"}}); // Others tab (tab 4)
    setRows(5, {{"Wizard #166", "W1", "5.99"}});   // Wizard tab (tab 5)

    // Groups follow list numbers, so 5 comes before 6.
    build(PullListBuilder::GatherItemsDividedWithPrice);
    EXPECT_EQ(bars(output()),
              QStringLiteral("|WIZARD|Wizard #166, $5.99||OTHERS|Invincible #1, $2.99|"));
}

TEST_F(DividedBuilders, EveryCaptionInOrderAndNoneForListsWithoutTicks)
{
    // One ticked row in each of the eight lists.
    for (int n = 1; n <= 8; ++n)
        setRows(n, {{QStringLiteral("Title %1").arg(n), "C", "1.00"}});
    build(PullListBuilder::GatherItemsDivided);
    EXPECT_EQ(bars(output()),
              QStringLiteral("|DARK HORSE|Title 1||DC COMICS|Title 2||IMAGE|Title 3||MARVEL|Title 4"
                             "||WIZARD|Title 5||OTHERS|Title 6||MAGAZINES|Title 7"
                             "||RELATED MERCHANDISE|Title 8|"));

    // An empty list and a list whose rows are all unticked add nothing, not even a caption.
    for (int n = 1; n <= 8; ++n)
        session.main.listBox(n).clear();
    setRows(3, {{"Savage Dragon #1", "I1", "2.95", false}});
    setRows(8, {{"Hulk Bust", "R1", "99.00"}});
    build(PullListBuilder::GatherItemsDividedWithPrice);
    EXPECT_EQ(bars(output()), QStringLiteral("|RELATED MERCHANDISE|Hulk Bust, $99.00|"));
}

TEST_F(DividedBuilders, LinesFollowTheOrderTheListShows)
{
    // File order differs from every sort order below.
    setRows(4, {{"Thor #3", "M3", "0.99"}, {"Avengers #1", "M9", "1.99"}, {"Hulk #2", "M1", "2.99"}});

    struct Case
    {
        int heading;
        Qt::SortOrder order;
        const char *output;
    };
    // Code order is M1, M3, M9 and price order is 0.99, 1.99, 2.99; descending reverses each.
    const Case cases[] = {
        {0, Qt::AscendingOrder, "|MARVEL|Avengers #1|Hulk #2|Thor #3|"}, // the list's default
        {1, Qt::AscendingOrder, "|MARVEL|Hulk #2|Thor #3|Avengers #1|"}, // by item code
        {2, Qt::AscendingOrder, "|MARVEL|Thor #3|Avengers #1|Hulk #2|"}, // by price
        {0, Qt::DescendingOrder, "|MARVEL|Thor #3|Hulk #2|Avengers #1|"}, // a second click
        {2, Qt::DescendingOrder, "|MARVEL|Hulk #2|Avengers #1|Thor #3|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        // The heading and direction set on the list decide the group's order.
        session.main.listBox(4).setSortHeading(c.heading, c.order);
        build(PullListBuilder::GatherItemsDivided);
        EXPECT_EQ(bars(output()), QString::fromUtf8(c.output));
    }

    // Prices compare as amounts, not as text: 10.00 after 9.99.
    setRows(4, {{"B", "", "10.00"}, {"A", "", "9.99"}});
    session.main.listBox(4).setSortHeading(2, Qt::AscendingOrder);
    build(PullListBuilder::GatherItemsDividedWithPriceAndCode);
    // As text, "10.00" would come before "9.99".
    EXPECT_EQ(bars(output()), QStringLiteral("|MARVEL|A, , $9.99|B, , $10.00|"));
}

TEST_F(DividedBuilders, StageEachGroupAndRebuildTheSameTextEveryTime)
{
    // Two identical rows in list 1, and list 7 has only an unticked row.
    setRows(1, {{"Conan #1", "D1", "2.99"}, {"Conan #1", "D1", "2.99"}});
    setRows(7, {{"Wizard Magazine", "G1", "5.99", false}});
    session.printWindow.DataListBox = {QStringLiteral("stale")};

    build(PullListBuilder::GatherItemsDividedWithCode);
    const QString first = output();
    EXPECT_EQ(bars(first), QStringLiteral("|DARK HORSE|Conan #1, D1|Conan #1, D1|"));
    // ListBox and CheckBox are indexed from 0, so index 0 is list 1.
    EXPECT_EQ(session.printWindow.ListBox[0], QStringList({"Conan #1, D1", "Conan #1, D1"}));
    EXPECT_TRUE(session.printWindow.CheckBox[0]);
    // List 7 had nothing ticked, so its box stays off.
    EXPECT_FALSE(session.printWindow.CheckBox[6]);
    // A divided build empties the plain staging list.
    EXPECT_TRUE(session.printWindow.DataListBox.isEmpty());

    build(PullListBuilder::GatherItemsDividedWithCode);
    // Building again gives the same text, not a doubled one.
    EXPECT_EQ(output(), first);

    // Unticking both rows makes the next build clear the field and every group and box.
    session.main.listBox(1).setTicks({false, false});
    build(PullListBuilder::GatherItemsDividedWithCode);
    EXPECT_EQ(output(), QString());
    for (int n = 0; n < 8; ++n) {
        EXPECT_FALSE(session.printWindow.CheckBox[n]) << n;
        EXPECT_TRUE(session.printWindow.ListBox[n].isEmpty()) << n;
    }
}

} // namespace
} // namespace varnolt::test
