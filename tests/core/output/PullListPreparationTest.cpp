/*
 * Tests preparePullList and prepareEmail. They run the builder the settings choose, then put the
 * document together for Save, Print or Email: the heading line, the item lines and, when it is on,
 * the summary from summaryText. nothingSelectedTexts gives the alert texts shown when no row is
 * ticked. Most tests read the print window's field through the fixture's output and bars. One test
 * rebuilds the expected document from the rows with expectedDocument and compares it for every
 * combination of settings and commands. The fixture's date reads 07-13-2005, and its user name
 * yields "Reader's".
 */
#include "support/PullListFixture.h"

#include "core/output/PullListEmail.h"
#include "core/output/PullListPreparation.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/ReleaseOrder.h"

#include <algorithm>

namespace varnolt::test {
namespace {

using Preparation = PullListFixture;

TEST_F(Preparation, AlertTextsOfEachCommand)
{
    struct Case
    {
        PullListCommand command;
        const char *heading;
        const char *message;
    };
    const Case cases[] = {
        {PullListCommand::Save, "Sorry, but there's nothing for me to save!",
         "Would that I could - but you haven't selected anything for me to save. Check the items "
         "you're interested in and try again."},
        {PullListCommand::Print, "Sorry, but there's nothing for me to print!",
         "Would that I could - but you haven't selected anything for me to print. Check the "
         "items you're interested in and try again."},
        {PullListCommand::Email, "Sorry, but there's nothing for me to email!",
         "Would that I could - but you haven't selected anything for me to email. Check the "
         "items you're interested in and try again."},
    };
    for (const Case &c : cases) {
        // Only the verb differs between the three commands.
        const NothingSelectedTexts texts = nothingSelectedTexts(c.command);
        EXPECT_EQ(texts.heading, QString::fromUtf8(c.heading));
        EXPECT_EQ(texts.message, QString::fromUtf8(c.message));
    }
}

TEST_F(Preparation, SummaryLeavesOutTheDetailLineOnlyWithoutDiscountAndTax)
{
    struct Case
    {
        const char *name;
        // Amounts are in cents: 649 prints as $6.49.
        qint64 base, discount, tax;
        const char *summary;
    };
    // The total is base - discount + tax, so 1197 - 120 + 89 = 1166, shown as $11.66. The detail
    // line appears only when the discount or the tax is not zero.
    const Case cases[] = {
        {"neither", 649, 0, 0, "||2 out of 9 titles selected totalling $6.49."},
        {"nothing ticked", 0, 0, 0, "||2 out of 9 titles selected totalling $0.00."},
        {"tax", 649, 0, 54,
         "||2 out of 9 titles selected totalling $7.03.|$6.49 base + $0.54 tax."},
        {"discount", 649, 65, 0,
         "||2 out of 9 titles selected totalling $5.84.|$6.49 base - $0.65 discount."},
        {"both", 1197, 120, 89,
         "||2 out of 9 titles selected totalling $11.66.|$11.97 base - $1.20 discount + $0.89 tax."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The selected count, the total count, then the three amounts.
        setTotals(2, 9, c.base, c.discount, c.tax);
        EXPECT_EQ(bars(summaryText(session.selection)), QString::fromUtf8(c.summary));
    }
}

TEST_F(Preparation, DefaultSettingsGiveHeadingGroupsAndSummary)
{
    setRows(2, {{"Batman #1", "D1", "2.99"}});
    setRows(4, {{"Thor #3", "M3", "3.50"}});
    // 649 + 54 = 703, so the summary reads $7.03.
    setTotals(2, 2, 649, 0, 54);

    for (PullListCommand command : {PullListCommand::Save, PullListCommand::Print}) {
        // Save and Print must put together the same document.
        const PullListPreparation prep = preparePullList(session.pullListSource(), command);
        EXPECT_FALSE(prep.nothingSelected);
        EXPECT_EQ(prep.date, QStringLiteral("07-13-2005"));
        // Two empty lines before the first caption, one between groups, two before the totals.
        EXPECT_EQ(bars(output()),
                  QStringLiteral("Reader's Pull List For 07-13-2005.|||DC COMICS|Batman #1, $2.99|"
                                 "|MARVEL|Thor #3, $3.50|||2 out of 2 titles selected totalling "
                                 "$7.03.|$6.49 base + $0.54 tax."));
    }
}

TEST_F(Preparation, WithoutSummaryTheDocumentEndsWithItsLastItemLine)
{
    setRows(3, {{"Spawn #150", "I1", "2.95"}});
    for (const char *summary : {"false", "", "yes"}) {
        SCOPED_TRACE(summary);
        // A plain layout of titles only. The fourth setting is the summary, and "false", "" and
        // "yes" all turn it off.
        setLayout("false", "false", "false", summary);
        preparePullList(session.pullListSource(), PullListCommand::Print);
        EXPECT_EQ(bars(output()), QStringLiteral("Reader's Pull List For 07-13-2005.||Spawn #150|"));
    }
}

TEST_F(Preparation, RepeatedCommandsNeverStackHeadingsOrSummaries)
{
    setRows(1, {{"Hellboy #3", "A1", "2.99"}});
    preparePullList(session.pullListSource(), PullListCommand::Save); // e.g. cancelled in its dialog
    const QString first = output();
    preparePullList(session.pullListSource(), PullListCommand::Print);
    // The second command replaces the field rather than adding to it.
    EXPECT_EQ(output(), first);
    EXPECT_EQ(output().count(QStringLiteral("Pull List For")), 1);
    EXPECT_EQ(output().count(QStringLiteral("titles selected")), 1);
}

TEST_F(Preparation, NothingTickedLeavesTheFieldEmptyForEveryCommand)
{
    setRows(1, {{"Hellboy #3", "A1", "2.99", false}});
    for (PullListCommand command :
         {PullListCommand::Save, PullListCommand::Print, PullListCommand::Email}) {
        // An earlier document in the field must be cleared even when nothing is ticked.
        session.printWindow.OutputField.setText(QStringLiteral("an earlier document\r"));
        const PullListPreparation prep = preparePullList(session.pullListSource(), command);
        EXPECT_TRUE(prep.nothingSelected);
        EXPECT_EQ(output(), QString());
    }
}

TEST_F(Preparation, ALoneEmptyLineIsSomethingToOutput)
{
    setLayout("false", "false", "false", "false");
    // An empty title still counts as a ticked row.
    setRows(2, {{"", "D1", "1.00"}});
    const PullListPreparation prep = preparePullList(session.pullListSource(), PullListCommand::Save);
    EXPECT_FALSE(prep.nothingSelected);
    // The heading, two carriage returns, then the empty item line's own carriage return; the
    // summary is off.
    EXPECT_EQ(bars(output()), QStringLiteral("Reader's Pull List For 07-13-2005.|||"));
}

// --- The whole document against its rules, for awkward rows ------------------------------

// The document as the rules put it together from row values, one line at a time: the lines
// of the ticked rows (itemLine of each row), in the order each list shows (divided, with the
// captions) or all sorted by text (plain); for Save and Print the heading and two carriage
// returns before and the summary after when it is on. Also the lines each staging list holds.
struct Expected
{
    QString document;
    // Lines for each list in a divided build, index 0 being list 1; sorted holds the plain staging
    // list's lines.
    std::array<QStringList, 8> groups;
    QStringList sorted;
};

Expected expectedDocument(const Session &session, PullListCommand command, bool divided,
                          ItemLayout layout, bool summary)
{
    Expected e;
    QString items;
    for (int n = 1; n <= 8; ++n) {
        const ReleaseListModel &list = session.main.listBox(n);
        QList<int> ticked;
        for (int i = 0; i < list.rowCount(); ++i) {
            if (list.isTicked(i))
                ticked.append(i);
        }
        // Orders the ticked rows as the list shows them under its stored heading.
        ReleaseOrder::sortAsShown(list, ticked);
        for (int i : ticked)
            (divided ? e.groups[n - 1] : e.sorted).append(itemLine(list.row(i), layout));
        // Only lists with ticked rows get a caption.
        if (divided && !ticked.isEmpty())
            items += u'\r' + PrintWindow::listBoxText(n) + u'\r' + e.groups[n - 1].join(u'\r')
                     + u'\r';
    }
    if (!divided) {
        // A stable sort, so equal lines, duplicates included, keep their list order.
        std::stable_sort(e.sorted.begin(), e.sorted.end(), TextOrder::lessThan);
        for (const QString &line : std::as_const(e.sorted))
            items += line + u'\r';
    }
    // Email, and a selection with no lines, get the item part alone.
    if (items.isEmpty() || command == PullListCommand::Email) {
        e.document = items;
        return e;
    }
    e.document = QStringLiteral("Reader's Pull List For 07-13-2005.\r\r") + items;
    if (summary)
        e.document += summaryText(session.selection);
    return e;
}

TEST_F(Preparation, EveryCommandAndLayoutGivesTheDocumentItsRulesDescribe)
{
    // Rows in the awkward shapes the section heading promises: an accented title, an unticked row,
    // and a title of 305 characters.
    const std::initializer_list<Item> darkHorse = {{"Zebra Tales #2", "DH2", "2.99"},
                                                    {"Caf\u00E9 Noir #1", "DH1", "3.50"},
                                                    {"Unticked", "DH3", "1.00", false},
                                                    {"Long " + QString(300, u'x'), "DH4", "9.99"}};
    // A title with a character outside the Basic Multilingual Plane, an accented code with a euro
    // price, a row with an empty title and price, and a title with braces and a backslash.
    const std::initializer_list<Item> dc = {{"\U0001D538 Double #1", "D\u00C9 1", "\u20AC2"},
                                            {"", "D2", ""},
                                            {"{Braces} \\ #3", "", "4.00"}};
    const std::initializer_list<Item> marvel = {
        {"Thor #3", "M3", "0.99"}, {"Avengers #1", "M9", "10.00"}, {"Hulk #2", "M1", "9.99"}};
    // An exact comparison is enough, since the loops below pass only "true" and "false".
    const auto on = [](const char *flag) { return qstrcmp(flag, "true") == 0; };

    // The second pass unticks every row, so every combination is also checked with nothing
    // selected.
    for (const bool anything : {true, false}) {
        setRows(1, darkHorse);
        setRows(2, dc);
        setRows(4, marvel);
        // A list whose only row is unticked must add no caption.
        setRows(6, {{"Never Ticked", "O1", "1.00", false}});
        // Marvel is shown by price, highest first, which differs from its file order.
        session.main.listBox(4).setSortHeading(2, Qt::DescendingOrder);
        for (int n = 1; n <= 8 && !anything; ++n)
            session.main.listBox(n).setTicks(QList<bool>(session.main.listBox(n).rowCount(), false));

        for (const char *divide : {"true", "false"}) {
            for (const char *price : {"true", "false"}) {
                for (const char *code : {"true", "false"}) {
                    for (const char *summary : {"true", "false"}) {
                        setLayout(divide, price, code, summary);
                        // The price and code settings decide the form of each item line.
                        const ItemLayout layout =
                            on(price) ? (on(code) ? ItemLayout::WithPriceAndCode : ItemLayout::WithPrice)
                                      : (on(code) ? ItemLayout::WithCode : ItemLayout::Title);
                        for (PullListCommand command :
                             {PullListCommand::Save, PullListCommand::Print, PullListCommand::Email}) {
                            SCOPED_TRACE(testing::Message()
                                         << (anything ? "ticked rows" : "nothing ticked") << ", divided "
                                         << divide << ", price " << price << ", code " << code
                                         << ", summary " << summary << ", command " << int(command));
                            // Computed before preparePullList, from the same rows and settings.
                            const Expected e =
                                expectedDocument(session, command, on(divide), layout, on(summary));
                            const PullListPreparation prep =
                                preparePullList(session.pullListSource(), command);
                            EXPECT_EQ(prep.nothingSelected, !anything);
                            EXPECT_EQ(bars(output()), bars(e.document));
                            // The staged lines stay what they are when the field moves on.
                            session.printWindow.OutputField.setText(QStringLiteral("other\r"));
                            EXPECT_EQ(session.printWindow.DataListBox, e.sorted);
                            for (int n = 0; n < 8 && on(divide); ++n) { // plain leaves these alone
                                EXPECT_EQ(session.printWindow.ListBox[n], e.groups[n]) << n;
                                EXPECT_EQ(session.printWindow.CheckBox[n], !e.groups[n].isEmpty()) << n;
                            }
                        }
                    }
                }
            }
        }
    }
}

// --- E-mail -------------------------------------------------------------------------------

using EmailPreparation = PullListFixture;

TEST_F(EmailPreparation, SubjectAndBodyWithTheSummary)
{
    setRows(6, {{"Invincible #1", "O1", "2.99"}});
    // One title out of one at 299 cents; no discount or tax is given, so the body has no detail
    // line.
    setTotals(1, 1, 299);

    const PullListEmail email = prepareEmail(session.pullListSource());
    EXPECT_FALSE(email.nothingSelected);
    // Three dots end the subject, where the heading line ends with one full stop.
    EXPECT_EQ(email.subject, QStringLiteral("Reader's Pull List For 07-13-2005..."));
    // The body has no heading: it is the item part followed by the summary.
    EXPECT_EQ(bars(email.body),
              QStringLiteral("|OTHERS|Invincible #1, $2.99|||1 out of 1 titles selected totalling "
                             "$2.99."));
    // The field keeps the bare item part: no heading, no summary.
    EXPECT_EQ(bars(output()), QStringLiteral("|OTHERS|Invincible #1, $2.99|"));
}

TEST_F(EmailPreparation, WithoutSummaryAndWithoutAName)
{
    session.prefs.UserName.clear();
    // "False" turns the summary off, since the flags compare ignoring case.
    setLayout("false", "true", "true", "False");
    setRows(7, {{"Wizard Magazine", "G1", "5.99"}});

    const PullListEmail email = prepareEmail(session.pullListSource());
    // Without a user name, the subject begins with "'s".
    EXPECT_EQ(email.subject, QStringLiteral("'s Pull List For 07-13-2005..."));
    EXPECT_EQ(bars(email.body), QStringLiteral("Wizard Magazine, G1, $5.99|"));
}

TEST_F(EmailPreparation, NothingTicked)
{
    setRows(7, {{"Wizard Magazine", "G1", "5.99", false}});
    const PullListEmail email = prepareEmail(session.pullListSource());
    EXPECT_TRUE(email.nothingSelected);
    EXPECT_TRUE(email.subject.isEmpty());
    // Nothing ticked leaves both the subject and the body empty.
    EXPECT_TRUE(email.body.isEmpty());
}

TEST_F(EmailPreparation, ASaveAfterEmailHasOneHeadingAndOneSummary)
{
    setRows(7, {{"Wizard Magazine", "G1", "5.99"}});
    // The e-mail leaves only the item part in the field, which the Save below must replace.
    prepareEmail(session.pullListSource());
    preparePullList(session.pullListSource(), PullListCommand::Save);
    // No setTotals call here, so the summary shows the fixture's own totals: 2 out of 9 at $6.49,
    // as in the "neither" case.
    EXPECT_EQ(bars(output()),
              QStringLiteral("Reader's Pull List For 07-13-2005.|||MAGAZINES|Wizard Magazine, "
                             "$5.99|||2 out of 9 titles selected totalling $6.49."));
}

} // namespace
} // namespace varnolt::test
