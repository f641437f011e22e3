#include "core/releases/ReleaseRows.h"

#include "core/platform/TextFile.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

ReleaseRows threeRows()
{
    ReleaseRows rows;
    rows.append(u"Hellboy Weird Tales #8", u"MAR050123", u"2.99");
    rows.append(u"Caf\u00E9 \u00C9lan #1", u"MAR050124", u"", true);
    rows.append(u"X", u"", u"1,000.50");
    return rows;
}

// Every field of every row reads back as a row made on its own reads.
TEST(ReleaseRows, ReadBackAsTheRowsMadeOneByOne)
{
    const ReleaseRows rows = threeRows();
    const QList<ReleaseRow> made = {
        ReleaseRow::make(QStringLiteral("Hellboy Weird Tales #8"), QStringLiteral("MAR050123"),
                         QStringLiteral("2.99")),
        ReleaseRow::make(QStringLiteral("Caf\u00E9 \u00C9lan #1"), QStringLiteral("MAR050124"), {}),
        ReleaseRow::make(QStringLiteral("X"), {}, QStringLiteral("1,000.50")),
    };
    ASSERT_EQ(rows.size(), 3);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const ReleaseRow r = rows.row(i);
        EXPECT_EQ(r.title, made[i].title);
        EXPECT_EQ(r.code, made[i].code);
        EXPECT_EQ(r.price, made[i].price);
        EXPECT_EQ(r.foldedTitle, made[i].foldedTitle);
        EXPECT_EQ(r.priceCents, made[i].priceCents);
        EXPECT_EQ(rows.title(i), made[i].title);
        EXPECT_EQ(rows.code(i), made[i].code);
        EXPECT_EQ(rows.price(i), made[i].price);
        // A QString's text ends in a 0, which Qt's own readers rely on.
        EXPECT_EQ(rows.titleText(i).utf16()[made[i].title.size()], 0);
        EXPECT_EQ(rows.codeText(i).utf16()[made[i].code.size()], 0);
    }
    EXPECT_EQ(rows.toList().at(1).ticked, true);
    EXPECT_EQ(rows.toList().at(0).ticked, false);
}

// The fold key is the folded title for a title outside ASCII, else the title itself; read
// through foldAscii it is the folded title either way.
TEST(ReleaseRows, FoldKeyReadThroughFoldAsciiIsTheFoldedTitle)
{
    const ReleaseRows rows = threeRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString folded;
        for (QChar c : rows.foldKey(i))
            folded += QChar(foldAscii(c.unicode()));
        EXPECT_EQ(folded, rows.title(i).toString().toCaseFolded());
    }
    EXPECT_EQ(rows.foldKey(0), u"Hellboy Weird Tales #8"); // kept once only
    EXPECT_EQ(rows.foldKey(1), u"caf\u00E9 \u00E9lan #1");
}

// Titles handed out (the stored ticks, the Current Selections list keep them) outlive the rows,
// and changing one changes neither the rows nor another copy.
TEST(ReleaseRows, TitlesHandedOutOutliveTheRowsAndChangeAlone)
{
    QString kept;
    QString other;
    {
        ReleaseRows rows = threeRows();
        kept = rows.titleText(0);
        other = rows.titleText(0);
        other.append(QStringLiteral(" (variant)"));
        other[0] = u'h';
        EXPECT_EQ(rows.title(0), u"Hellboy Weird Tales #8");
        EXPECT_EQ(rows.title(1), u"Caf\u00E9 \u00C9lan #1");
        rows = ReleaseRows(); // the rows go; the copies stay
    }
    EXPECT_EQ(kept, QStringLiteral("Hellboy Weird Tales #8"));
    EXPECT_EQ(other, QStringLiteral("hellboy Weird Tales #8 (variant)"));
}

// Titles handed out before rows are appended keep reading what they read.
TEST(ReleaseRows, AppendingAfterTitlesWereHandedOutLeavesThemAlone)
{
    ReleaseRows rows = threeRows();
    const QString first = rows.titleText(0);
    for (int i = 0; i < 1000; ++i)
        rows.append(QStringLiteral("Spawn #%1").arg(i), u"C", u"2.50");
    EXPECT_EQ(first, QStringLiteral("Hellboy Weird Tales #8"));
    EXPECT_EQ(rows.title(0), u"Hellboy Weird Tales #8");
    EXPECT_EQ(rows.title(1002), u"Spawn #999");
    EXPECT_EQ(rows.priceCents(1002), 250);
}

// A copy, an assigned list and a moved list each read their own rows: rows appended to one
// and ticks set on one show in no other.
TEST(ReleaseRows, CopiedAssignedAndMovedRowsAreEachTheirOwn)
{
    struct Expected
    {
        QString title;
        QString code;
        qint64 cents;
        bool ticked;
    };
    using Rows = QList<Expected>;
    const auto appendRows = [](ReleaseRows &rows, Rows &expected, const QString &who, int count) {
        for (int i = 0; i < count; ++i) {
            // Every third title outside ASCII, so with a folded title of its own.
            const QString title = i % 3 == 0 ? QStringLiteral("%1 Caf\u00E9 %2").arg(who).arg(i)
                                             : QStringLiteral("%1 title %2").arg(who).arg(i);
            rows.append(title, who, QStringLiteral("%1.25").arg(i), i % 2 == 0);
            expected.append({title, who, i * 100 + 25, i % 2 == 0});
        }
    };
    const auto expectRows = [](const ReleaseRows &rows, const Rows &expected) {
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected &e = expected[i];
            ASSERT_EQ(rows.title(i), e.title);
            ASSERT_EQ(rows.titleText(i), e.title);
            ASSERT_EQ(rows.row(i).foldedTitle, e.title.toCaseFolded());
            ASSERT_EQ(rows.code(i), e.code);
            ASSERT_EQ(rows.priceCents(i), e.cents);
            ASSERT_EQ(rows.isTicked(i), e.ticked);
        }
    };

    for (const int lead : {0, 1, 3, 5000}) {
        SCOPED_TRACE(testing::Message() << lead << " rows first");
        ReleaseRows rows;
        Rows expected;
        appendRows(rows, expected, QStringLiteral("L"), lead);

        ReleaseRows copy = rows;
        Rows copyExpected = expected;
        ReleaseRows assigned;
        Rows assignedExpected;
        appendRows(assigned, assignedExpected, QStringLiteral("O"), 7);
        assigned = rows;
        assignedExpected = expected;

        appendRows(rows, expected, QStringLiteral("A"), 40);
        appendRows(copy, copyExpected, QStringLiteral("B"), 40);
        appendRows(assigned, assignedExpected, QStringLiteral("C"), 3);
        for (qsizetype i = 0; i < copy.size(); ++i) {
            copy.setTicked(i, !copy.isTicked(i));
            copyExpected[i].ticked = !copyExpected[i].ticked;
        }
        expectRows(rows, expected);
        expectRows(copy, copyExpected);
        expectRows(assigned, assignedExpected);

        const ReleaseRows moved = std::move(copy);
        expectRows(moved, copyExpected);
    }
}

// Reading a file a piece at a time gives the lines that decoding it whole gives, whatever the
// line ends, a byte-order mark, stray Latin-1 bytes, or a line longer than the pieces.
TEST(ListFileLines, ReadingByPiecesGivesTheLinesOfTheWholeText)
{
    test::TempHome home;
    const QByteArray longLine = QByteArray(70000, 'a') + "\xE9" + QByteArray(70000, 'b');
    const QByteArray cases[] = {
        "",
        "\n",
        "one",
        "\xEF\xBB\xBFone\r\ntwo\rthree\n\rfour\r\n",
        "caf\xC3\xA9\r\nLatin \xE9t\xE9\r\n\xEF\xBB\xBFsecond mark\n",
        QByteArray(65535, 'x') + "\r\n" + "y",
        QByteArray(65535, 'x') + "\r" + "\n" + longLine + "\r",
    };
    for (const QByteArray &bytes : cases) {
        const QString path = home.write(QStringLiteral("lines.txt"), bytes);
        QStringList lines;
        ASSERT_TRUE(TextFile::forEachLine(path, [&lines](QStringView l) { lines << l.toString(); }));
        EXPECT_EQ(lines, TextFile::splitLines(bytes)) << bytes.left(40).toStdString();
    }
    QString error;
    EXPECT_FALSE(TextFile::forEachLine(home.root() + QStringLiteral("/missing.txt"),
                                       [](QStringView) {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
