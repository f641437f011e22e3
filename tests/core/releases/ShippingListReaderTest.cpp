/*
 * Tests reading a weekly shipping list into eight release lists. The ReaderTest fixture reads a
 * file with ShippingList::read and, only when that succeeds, hands the result to
 * MainWindowState::showList. The tests then check the week caption, the list each item lands in,
 * row fields, ticks and sort headings. Property tests compare ShippingList::read on raw bytes with
 * ShippingList::parse on the lines of TextFile::decode, across line ends, encodings and NUL bytes.
 */
#include "core/mainwindow/MainWindowState.h"
#include "core/platform/TextFile.h"
#include "core/releases/ShippingList.h"

#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
        // A failed read must explain itself, and returns before showList, so the window keeps its
        // earlier lists.
        if (!ShippingList::read(path, rule, &read, &error)) {
            EXPECT_FALSE(error.isEmpty());
            return false;
        }
        // showList takes the read lists by move, together with the sort heading step.
        main.showList(std::move(read), step);
        return true;
    }
    bool read(const QByteArray &content, PriceRule rule = PriceRule::LeadingDollar,
              SortHeadingStep step = SortHeadingStep::Late)
    {
        // Every call writes list.txt again in the temporary home, replacing the previous content.
        return load(home.write(QStringLiteral("list.txt"), content), rule, step);
    }
    // Lists are numbered 1 to 8, matching the listBox numbers in the routing cases.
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
    // Twelve rows in all: the item before any heading is in no list.
    EXPECT_EQ(totalRows(), 12);

    const ReleaseRow &batman = list(2).row(0);
    EXPECT_EQ(batman.code, QStringLiteral("MAR040001"));
    // Under LeadingDollar "$2.25" becomes the text "2.25" and 225 cents.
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
    // A CR left from the CRLF ends would show as a trailing character on the last field.
    EXPECT_EQ(list(8).row(0).price, QStringLiteral("150.00")) << "no CR left on the price";

    // CR-only line ends and a BOM.
    ASSERT_TRUE(read("\xEF\xBB\xBFShipping This Week: May 5, 2004\rDC Comics\rX1\tBATMAN\t$2.25\r"));
    EXPECT_EQ(main.weekText(), caption);
    EXPECT_EQ(titles(list(2)), QStringList({"Batman"}));

    ASSERT_TRUE(load(test::dataFile(QStringLiteral("releases/week-latin1.txt")),
                                 PriceRule::LeadingDollar, SortHeadingStep::Late));
    // Latin-1 bytes decode to é, and the title is still cased.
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
    // A case with listBox 0 expects the row in list 8, the list current before the line.
    const int expected = c.listBox == 0 ? 8 : c.listBox;
    EXPECT_EQ(titles(list(expected)).last(), QStringLiteral("Title"));
    // Only the TITLE line makes a row, so the heading line itself adds none.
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
    // "W" is the caption line. The first heading selects list 4, and the three lines after it are
    // items, not headings.
    ASSERT_TRUE(read("W\nMarvel\nMarvel Comics\t\nMarvel Comics \nPLAIN LINE\n"));
    ASSERT_EQ(list(4).rowCount(), 3);
    // "Marvel Comics" + tab: empty title, the name as code, empty price.
    EXPECT_EQ(list(4).row(0).title, QString());
    EXPECT_EQ(list(4).row(0).code, QStringLiteral("Marvel Comics"));
    EXPECT_EQ(list(4).row(0).price, QString());
    // With a trailing blank this name is an item here, while a trailing blank is accepted after
    // another heading in the routing table.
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
    // Each case gives the field and the expected text under LeadingDollar and under
    // FirstCharacter.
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

    // An empty file still reads: an empty caption and no rows.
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
    // A tick and two sort headings are set, so a failed read can be seen not to reset them.
    list(2).setTicked(0, true);
    list(7).setHeadingIndex(ReleaseListModel::PriceColumn);
    list(1).setHeadingIndex(ReleaseListModel::CodeColumn);

    const QString folderInPlace = home.root() + QStringLiteral("/folder.txt");
    // A directory named folder.txt cannot be read as a list.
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
    // The Early step sets lists 1 to 6 to the title column. Lists 7 and 8 keep the price column
    // even though list 7 got a row.
    ASSERT_TRUE(read("W\nMagazines\nX\tY\t$1\n", PriceRule::FirstCharacter, SortHeadingStep::Early));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(list(n).headingIndex(), ReleaseListModel::TitleColumn) << n;
    EXPECT_EQ(list(7).headingIndex(), ReleaseListModel::PriceColumn);
    EXPECT_EQ(list(8).headingIndex(), ReleaseListModel::PriceColumn);
}

TEST_F(ReaderTest, ANewReadReplacesTicksAndRows)
{
    ASSERT_TRUE(read("W\nImage\nA\tONE\t$1\nB\tONE\t$1\n"));
    // Rows are not merged by title: two items with the same title give two rows.
    EXPECT_EQ(titles(list(3)), QStringList({"One", "One"})) << "the same title twice gives two rows";
    list(3).setTicked(0, true);
    // The second read builds new rows, so the tick set on the old first row is gone.
    ASSERT_TRUE(read("W\nImage\nA\tONE\t$1\n"));
    ASSERT_EQ(list(3).rowCount(), 1);
    EXPECT_FALSE(list(3).isTicked(0));
}

// Reading a file gives what parsing its decoded lines gives, row for row, on files that mix
// headings, short lines, blanks around titles, missing fields, UTF-8 and Latin-1 bytes, NUL
// bytes and every kind of line end.
TEST_F(ReaderTest, ReadingTheBytesGivesWhatParsingTheDecodedLinesGives)
{
    const char *const pieces[] = {"AMAZING", "SPIDER-MAN", "MCGUFFIN", "O'NEIL'S", "DE", "VAN",
                                  "#5", "(NOTE", "PRICE)", " ", "  ", "CAF\xC3\xA9", "\xE9T\xE9",
                                  "X-MEN", "MACHINE"};
    const char *const headings[] = {"DC Comics", "Marvel Comics", "Image", "Comics",
                                    "Magazines", "DC Comics\t", "Comics$Wizard", "Dark Horse"};
    const char *const ends[] = {"\n", "\r\n", "\r"};
    std::mt19937 rng(5);
    // below(n) draws uniformly from 0 to n - 1. It is seeded with 5, so all 40 files are the same
    // on every run.
    const auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int file = 0; file < 40; ++file) {
        // Odd files start with a BOM and a mixed-case caption. Even files have a Latin-1 é in the
        // caption.
        QByteArray bytes = file % 2 ? "\xEF\xBB\xBFShipping this week: May 5, 2004" : "SHIPPING \xE9T\xE9";
        // One line end is chosen per file and changed with a chance of one in ten after each line.
        // Because the end goes before each line, the file ends without one.
        const char *end = ends[below(3)];
        for (int line = 0; line < 300; ++line) {
            bytes += end;
            // About one line in twenty is a heading, some of them near-headings such as the name
            // with a tab.
            if (below(20) == 0) {
                bytes += headings[below(8)];
                continue;
            }
            QByteArray title;
            // Zero to five pieces, each followed by a blank two times in three, so titles may have
            // trailing or doubled blanks.
            for (int w = below(6); w > 0; --w)
                title += QByteArray(pieces[below(15)]) + (below(3) ? " " : "");
            // The shapes are no tab at all, no price, extra fields after the price, an empty code
            // with a price lacking '$', and most often a full code, title and dollar price.
            switch (below(8)) {
            case 0: bytes += "CODE ONLY"; break;
            case 1: bytes += "C\t" + title; break;
            case 2: bytes += "C\t" + title + "\t$1.50\tEXTRA\tMORE"; break;
            case 3: bytes += "\t" + title + "\t2.5"; break;
            default: bytes += "JUN" + QByteArray::number(line) + "\t" + title + "\t$" + QByteArray::number(below(9999)) + ".99";
            }
            if (below(10) == 0)
                end = ends[below(3)];
        }
        // Every fourth file holds a NUL byte somewhere in an item line: binary, either way.
        if (file % 4 == 0) {
            // A tab is searched for from a random position. When one is found, a NUL goes 0 to 19
            // bytes before it, but never before index 1. If no tab follows the position, no NUL is
            // inserted.
            const qsizetype at = bytes.indexOf('\t', below(int(bytes.size())));
            if (at > 0)
                bytes.insert(at - below(std::min<int>(int(at), 20)), '\0');
        }
        for (const PriceRule rule : {PriceRule::LeadingDollar, PriceRule::FirstCharacter}) {
            ShippingList read;
            // Each rule writes mixed.txt again and reads it back through the file path.
            ASSERT_TRUE(ShippingList::read(home.write(QStringLiteral("mixed.txt"), bytes), rule, &read));
            const QString text = TextFile::decode(bytes);
            const ShippingList parsed = ShippingList::parse(TextFile::lineViews(text), rule);
            ASSERT_EQ(read.weekCaption, parsed.weekCaption);
            ASSERT_EQ(read.holdsNul, parsed.holdsNul) << "file " << file;
            // holdsNul must be set exactly when the bytes hold a NUL.
            ASSERT_EQ(read.holdsNul, bytes.contains('\0')) << "file " << file;
            for (int n = 0; n < 8; ++n) {
                ASSERT_EQ(read.rows[n].size(), parsed.rows[n].size()) << "file " << file << " list " << n + 1;
                for (qsizetype i = 0; i < read.rows[n].size(); ++i) {
                    const ReleaseRow a = read.rows[n].row(i);
                    const ReleaseRow b = parsed.rows[n].row(i);
                    ASSERT_EQ(a.title, b.title) << "file " << file << " list " << n + 1 << " row " << i;
                    ASSERT_EQ(a.code, b.code);
                    ASSERT_EQ(a.price, b.price);
                    ASSERT_EQ(a.priceCents, b.priceCents);
                    ASSERT_EQ(a.foldedTitle, b.foldedTitle);
                }
            }
        }
    }
}

// A tab, a NUL or a UTF-8 letter at any place of an item line from 2 to 40 bytes long: the
// rows read from the file are those parsed from the decoded line, and a NUL marks the file as
// binary.
TEST_F(ReaderTest, EveryPlaceOfALineIsLookedAt)
{
    // The specials are a tab, a NUL and the two-byte UTF-8 é, so é needs two free bytes.
    const QByteArray specials[] = {"\t", QByteArray(1, '\0'), "\xC3\xA9"};
    for (int length = 2; length <= 40; ++length) {
        for (int at = 0; at < length; ++at) {
            for (const QByteArray &special : specials) {
                // Places where the special would run past the line's end, or would cover the tab
                // at index 1, are skipped. For length 40, é fits at 38 but not at 39.
                if (at + special.size() > length || at == 1)
                    continue;
                QByteArray line(length, 'A');
                line[1] = '\t'; // an item line: code "A", then the title
                // For example, length 2 with a tab at 0 turns "A\t" into "\t\t", a line with an
                // empty code.
                line.replace(at, special.size(), special);
                const QByteArray bytes = "Shipping This Week: May 5, 2004\nDC Comics\n" + line + "\n";
                SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " byte "
                                                << int(uchar(special[0])));
                ShippingList read;
                ASSERT_TRUE(ShippingList::read(home.write(QStringLiteral("edge.txt"), bytes),
                                               PriceRule::LeadingDollar, &read));
                const QString text = TextFile::decode(bytes);
                const ShippingList parsed = ShippingList::parse(TextFile::lineViews(text),
                                                                PriceRule::LeadingDollar);
                // Only the NUL special marks the file as binary.
                EXPECT_EQ(read.holdsNul, special[0] == '\0');
                EXPECT_EQ(read.holdsNul, parsed.holdsNul);
                for (int n = 0; n < 8; ++n) {
                    ASSERT_EQ(read.rows[n].size(), parsed.rows[n].size());
                    for (qsizetype i = 0; i < read.rows[n].size(); ++i) {
                        const ReleaseRow a = read.rows[n].row(i);
                        const ReleaseRow b = parsed.rows[n].row(i);
                        EXPECT_EQ(a.code, b.code);
                        EXPECT_EQ(a.title, b.title);
                        EXPECT_EQ(a.price, b.price);
                    }
                }
            }
        }
    }
}

} // namespace
