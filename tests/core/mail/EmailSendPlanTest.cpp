/*
 * Tests EmailSendPlan::make, which turns the window's To, subject and body, together with the mail
 * settings in a PrefsRecord, into either a problem or a ready job. The checks run in a fixed order
 * and only the first failure is reported, in which case the job carries no message. When all pass,
 * the job holds the envelope addresses in wire form, the parsed server and the full message bytes.
 * It carries the account and password only when authentication is ticked and an account is set.
 */
#include "core/mail/EmailSendPlan.h"
#include "core/prefs/PrefsRecord.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace varnolt;
using Problem = EmailSendPlan::Problem;

namespace {

// Defaults plus a valid name, sender and server on port 587, so each test changes only the fields
// it is about.
PrefsRecord mailPrefs()
{
    PrefsRecord prefs = PrefsRecord::defaults(688, 564, 40, 40, QStringLiteral("Zoe"));
    prefs.EmailNameFieldValue = QStringLiteral("Zoe Smith");
    prefs.EmailAddressFieldValue = QStringLiteral("zoe@example.org");
    prefs.SMTPServerFieldValue = QStringLiteral("smtp.example.org:587");
    return prefs;
}

// to, sender and server replace the matching settings; problem is the first failure expected from
// them.
struct CheckCase
{
    const char *name;
    QString to;
    QString sender;
    QString server;
    Problem problem;
};

class SendChecks : public testing::TestWithParam<CheckCase>
{
};

// Only the first failing check counts, in the order To, sender, server.
TEST_P(SendChecks, FirstFailingCheckWins)
{
    const CheckCase &c = GetParam();
    PrefsRecord prefs = mailPrefs();
    prefs.EmailAddressFieldValue = c.sender;
    prefs.SMTPServerFieldValue = c.server;
    const EmailSendPlan plan = EmailSendPlan::make(c.to, QStringLiteral("S"), QStringLiteral("B"), prefs,
                                                   QDateTime::currentDateTime());
    EXPECT_EQ(plan.problem, c.problem);
    // A message is built exactly when no problem was found.
    EXPECT_EQ(plan.job.message.isEmpty(), c.problem != Problem::None);
}

// An empty To is reported before the empty sender and server. The To check wants a dot somewhere:
// "shop@comics" fails, while "first.last@localhost" is sent in EmailWindowStateTest. Blanks around
// the sender are accepted, and a server of blanks alone counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Table, SendChecks,
    testing::Values(
        CheckCase{"AllGood", "shop@comics.example", "zoe@example.org", "smtp.example.org", Problem::None},
        CheckCase{"EmptyToBeforeEmptySettings", "", "", "", Problem::RecipientInvalid},
        CheckCase{"NoAt", "shop.comics.example", "", "", Problem::RecipientInvalid},
        CheckCase{"NoDot", "shop@comics", "zoe@example.org", "smtp.example.org", Problem::RecipientInvalid},
        CheckCase{"TwoAddressesWithComma", "a@x.com,b@y.com", "zoe@example.org", "smtp.example.org",
                  Problem::RecipientInvalid},
        CheckCase{"NoSenderBeforeNoServer", "shop@comics.example", "", "", Problem::SenderMissing},
        CheckCase{"SenderNotAnAddress", "shop@comics.example", "Zoe <zoe@example.org>", "",
                  Problem::SenderInvalid},
        CheckCase{"SenderWithLineBreak", "shop@comics.example", "zoe@example.org\r\nBcc: x@y.z", "",
                  Problem::SenderInvalid},
        CheckCase{"SenderBlanksAroundAreFine", "shop@comics.example", " zoe@example.org ", "smtp.example.org",
                  Problem::None},
        CheckCase{"NoServer", "shop@comics.example", "zoe@example.org", "  ", Problem::ServerMissing},
        CheckCase{"ServerNotAName", "shop@comics.example", "zoe@example.org", "smtp.example.org/x",
                  Problem::ServerInvalid}),
    [](const testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// useAuthentication is the setting as text, and "TRUE" counts as ticked just as "true" does.
// authenticate and requiresEncryption are what the job must show.
struct AuthCase
{
    const char *name;
    QString useAuthentication;
    QString account;
    QString server;
    bool authenticate;
    bool requiresEncryption;
};

class SendCredentials : public testing::TestWithParam<AuthCase>
{
};

// The account and password travel only when authentication is ticked and an account is set,
// and then only encrypted unless the server is this machine.
TEST_P(SendCredentials, GoOnlyWhereTheyShould)
{
    const AuthCase &c = GetParam();
    PrefsRecord prefs = mailPrefs();
    prefs.UseAuthenticationCheckValue = c.useAuthentication;
    prefs.aUsernameFieldValue = c.account;
    // The é checks that the password travels as UTF-8: C3 A9.
    prefs.aPasswordFieldValue = QStringLiteral("s3cr\u00e9t");
    prefs.SMTPServerFieldValue = c.server;
    const EmailSendPlan plan = EmailSendPlan::make(QStringLiteral("shop@comics.example"), {}, {}, prefs,
                                                   QDateTime::currentDateTime());
    ASSERT_EQ(plan.problem, Problem::None);
    EXPECT_EQ(plan.job.authenticate, c.authenticate);
    // Without authentication, account and password stay empty, so nothing from those settings
    // reaches the job.
    EXPECT_EQ(plan.job.account, c.authenticate ? c.account.toUtf8() : QByteArray());
    EXPECT_EQ(plan.job.password, c.authenticate ? QByteArray("s3cr\xC3\xA9t") : QByteArray());
    EXPECT_EQ(plan.job.requiresEncryption(), c.requiresEncryption);
}

// A ticked box with no account means no login. A remote server requires encryption, while IPv4 and
// IPv6 loopback servers do not.
INSTANTIATE_TEST_SUITE_P(
    Table, SendCredentials,
    testing::Values(AuthCase{"NotTicked", "false", "zoe", "smtp.example.org", false, false},
                    AuthCase{"TickedNoAccount", "true", "", "smtp.example.org", false, false},
                    AuthCase{"TickedRemote", "true", "zoe", "smtp.example.org", true, true},
                    AuthCase{"TickedLoopback", "TRUE", "zoe", "127.0.0.1:2525", true, false},
                    AuthCase{"TickedIpv6Loopback", "true", "zoe", "[::1]:2525", true, false}),
    [](const testing::TestParamInfo<AuthCase> &info) { return std::string(info.param.name); });

TEST(SendPlan, EnvelopeAndMessageComeFromTheWindowAndTheSettings)
{
    PrefsRecord prefs = mailPrefs();
    prefs.EmailAddressFieldValue = QStringLiteral("zoe@b\u00fccher.de");
    const EmailSendPlan plan = EmailSendPlan::make(QStringLiteral("shop@comics.example"),
                                                   QStringLiteral("Subject line"), QStringLiteral("Line 1\rLine 2"),
                                                   prefs, QDateTime::currentDateTime());
    ASSERT_EQ(plan.problem, Problem::None);
    EXPECT_EQ(plan.recipient, QStringLiteral("shop@comics.example"));
    // The sender's domain goes into the envelope in IDNA form.
    EXPECT_EQ(plan.job.mailFrom, QByteArray("zoe@xn--bcher-kva.de"));
    EXPECT_EQ(plan.job.rcptTo, QByteArray("shop@comics.example"));
    EXPECT_EQ(plan.job.server.host, QByteArray("smtp.example.org"));
    EXPECT_EQ(plan.job.server.port, 587);
    EXPECT_TRUE(plan.job.message.contains("\r\nSubject: Subject line\r\n"));
    // The Message-ID takes the sender's domain in the same ASCII form.
    EXPECT_TRUE(plan.job.message.contains("@xn--bcher-kva.de>\r\n")) << "Message-ID in the sender's domain";
    // The body's lone CR becomes CR LF, and the body ends with one more CR LF after a blank line
    // separating it from the headers.
    EXPECT_TRUE(plan.job.message.endsWith("\r\n\r\nLine 1\r\nLine 2\r\n"));
}

} // namespace
