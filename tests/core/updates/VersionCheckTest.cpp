/*
 * Checks VersionCheck::compare against a running version of 1.5b2. The published text is trimmed
 * and compared regardless of case. Any other readable text counts as a new version. An empty,
 * multi-line, markup, over-long or control-character body is Unreadable and gives an empty
 * published string. It also pins the wording of the new-version message.
 */
#include "core/updates/VersionCheck.h"

#include <gtest/gtest.h>

using namespace varnolt;
using VersionCheck::Outcome;

namespace {

// published is the trimmed text that compare reports back; it is kept even when it matches the
// running version.
struct Case
{
    const char *name;
    QByteArray body;
    Outcome outcome;
    const char *published;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class VersionCheckTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(VersionCheckTable, ComparesWithTheRunningVersion)
{
    const Case &c = GetParam();
    const VersionCheck::Result result = VersionCheck::compare(c.body, QStringLiteral("1.5b2"));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.published, QString::fromUtf8(c.published));
}

// older_is_offered_too shows that any difference, not only a higher version, gives NewVersion.
// too_long shows that a single line of 33 digits is refused on length alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTable,
    ::testing::Values(
        Case{"equal", "1.5b2", Outcome::Current, "1.5b2"},
        Case{"equal_in_other_case", "1.5B2", Outcome::Current, "1.5B2"},
        Case{"equal_with_line_end", "1.5b2\n", Outcome::Current, "1.5b2"},
        Case{"equal_with_crlf_and_blanks", "  1.5b2 \r\n", Outcome::Current, "1.5b2"},
        Case{"newer", "1.6", Outcome::NewVersion, "1.6"},
        Case{"older_is_offered_too", "1.4", Outcome::NewVersion, "1.4"},
        Case{"with_words", "2.0 (beta 1)", Outcome::NewVersion, "2.0 (beta 1)"},
        Case{"empty", "", Outcome::Unreadable, ""},
        Case{"blanks_only", " \r\n", Outcome::Unreadable, ""},
        Case{"html_error_page", "<html><body>404 Not Found</body></html>", Outcome::Unreadable, ""},
        Case{"two_lines", "1.6\n1.7", Outcome::Unreadable, ""},
        Case{"too_long", QByteArray(33, '1'), Outcome::Unreadable, ""},
        Case{"control_character", "1.6\x07", Outcome::Unreadable, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The published text goes into the message exactly as given.
TEST(VersionCheck, MessageNamesThePublishedVersion)
{
    EXPECT_EQ(VersionCheck::newVersionMessage(QStringLiteral("1.6")),
              QStringLiteral("Varnolt version 1.6 is ready for download! Click the \"Download\" "
                             "button below to get the new release."));
}

} // namespace
