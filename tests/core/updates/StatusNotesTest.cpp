/*
 * Checks StatusNotes::text. Asterisk pairs, taken left to right, become blank lines. CR LF and a
 * lone CR become LF, and markup stays as it is. UTF-8 and the single byte \xe9 both read as é, and
 * an empty body gives a null QString.
 */
#include "core/updates/StatusNotes.h"

#include <gtest/gtest.h>

using namespace varnolt;

TEST(StatusNotes, DoubleAsterisksBreakParagraphs)
{
    const struct
    {
        QByteArray body;
        QString text;
    } cases[] = {
        {"one**two", QStringLiteral("one\n\ntwo")},
        {"a***b", QStringLiteral("a\n\n*b")},
        {"a****b", QStringLiteral("a\n\n\n\nb")},
        {"no markup <b>here</b>", QStringLiteral("no markup <b>here</b>")},
        {"line\r\nends\rmade\nplain", QStringLiteral("line\nends\nmade\nplain")},
        {"caf\xc3\xa9", QStringLiteral("caf\u00e9")},
        {"caf\xe9", QStringLiteral("caf\u00e9")},
        {"", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatusNotes::text(c.body), c.text) << c.body.toStdString();
}
