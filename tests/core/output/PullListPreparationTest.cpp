#include "support/PullListFixture.h"

#include "core/output/PullListEmail.h"
#include "core/output/PullListPreparation.h"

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
        qint64 base, discount, tax;
        const char *summary;
    };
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
        setTotals(2, 9, c.base, c.discount, c.tax);
        EXPECT_EQ(bars(summaryText(session.selection)), QString::fromUtf8(c.summary));
    }
}

TEST_F(Preparation, DefaultSettingsGiveHeadingGroupsAndSummary)
{
    setRows(2, {{"Batman #1", "D1", "2.99"}});
    setRows(4, {{"Thor #3", "M3", "3.50"}});
    setTotals(2, 2, 649, 0, 54);

    for (PullListCommand command : {PullListCommand::Save, PullListCommand::Print}) {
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
    EXPECT_EQ(output(), first);
    EXPECT_EQ(output().count(QStringLiteral("Pull List For")), 1);
    EXPECT_EQ(output().count(QStringLiteral("titles selected")), 1);
}

TEST_F(Preparation, NothingTickedLeavesTheFieldEmptyForEveryCommand)
{
    setRows(1, {{"Hellboy #3", "A1", "2.99", false}});
    for (PullListCommand command :
         {PullListCommand::Save, PullListCommand::Print, PullListCommand::Email}) {
        session.printWindow.OutputField.setText(QStringLiteral("an earlier document\r"));
        const PullListPreparation prep = preparePullList(session.pullListSource(), command);
        EXPECT_TRUE(prep.nothingSelected);
        EXPECT_EQ(output(), QString());
    }
}

TEST_F(Preparation, ALoneEmptyLineIsSomethingToOutput)
{
    setLayout("false", "false", "false", "false");
    setRows(2, {{"", "D1", "1.00"}});
    const PullListPreparation prep = preparePullList(session.pullListSource(), PullListCommand::Save);
    EXPECT_FALSE(prep.nothingSelected);
    EXPECT_EQ(bars(output()), QStringLiteral("Reader's Pull List For 07-13-2005.|||"));
}

// --- E-mail -------------------------------------------------------------------------------

using EmailPreparation = PullListFixture;

TEST_F(EmailPreparation, SubjectAndBodyWithTheSummary)
{
    setRows(6, {{"Invincible #1", "O1", "2.99"}});
    setTotals(1, 1, 299);

    const PullListEmail email = prepareEmail(session.pullListSource());
    EXPECT_FALSE(email.nothingSelected);
    EXPECT_EQ(email.subject, QStringLiteral("Reader's Pull List For 07-13-2005..."));
    EXPECT_EQ(bars(email.body),
              QStringLiteral("|OTHERS|Invincible #1, $2.99|||1 out of 1 titles selected totalling "
                             "$2.99."));
    // The field keeps the bare item part: no heading, no summary.
    EXPECT_EQ(bars(output()), QStringLiteral("|OTHERS|Invincible #1, $2.99|"));
}

TEST_F(EmailPreparation, WithoutSummaryAndWithoutAName)
{
    session.prefs.UserName.clear();
    setLayout("false", "true", "true", "False");
    setRows(7, {{"Wizard Magazine", "G1", "5.99"}});

    const PullListEmail email = prepareEmail(session.pullListSource());
    EXPECT_EQ(email.subject, QStringLiteral("'s Pull List For 07-13-2005..."));
    EXPECT_EQ(bars(email.body), QStringLiteral("Wizard Magazine, G1, $5.99|"));
}

TEST_F(EmailPreparation, NothingTicked)
{
    setRows(7, {{"Wizard Magazine", "G1", "5.99", false}});
    const PullListEmail email = prepareEmail(session.pullListSource());
    EXPECT_TRUE(email.nothingSelected);
    EXPECT_TRUE(email.subject.isEmpty());
    EXPECT_TRUE(email.body.isEmpty());
}

TEST_F(EmailPreparation, ASaveAfterEmailHasOneHeadingAndOneSummary)
{
    setRows(7, {{"Wizard Magazine", "G1", "5.99"}});
    prepareEmail(session.pullListSource());
    preparePullList(session.pullListSource(), PullListCommand::Save);
    EXPECT_EQ(bars(output()),
              QStringLiteral("Reader's Pull List For 07-13-2005.|||MAGAZINES|Wizard Magazine, "
                             "$5.99|||2 out of 9 titles selected totalling $6.49."));
}

} // namespace
} // namespace varnolt::test
