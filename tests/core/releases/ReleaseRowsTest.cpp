#include "core/releases/ReleaseRows.h"

#include "core/platform/TextFile.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numeric>
#include <vector>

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

// Titles handed out share the rows' text: they outlive the rows, and changing one changes
// neither the rows nor another copy.
TEST(ReleaseRows, SharedTitlesOutliveTheRowsAndChangeAlone)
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
    // The last holder of the text may change it in place: nothing else reads it any more.
    kept.append(u'!');
    kept.prepend(u'>');
    EXPECT_EQ(kept, QStringLiteral(">Hellboy Weird Tales #8!"));
    kept.squeeze();
    EXPECT_EQ(kept, QStringLiteral(">Hellboy Weird Tales #8!"));
}

// On the Qt that the data-pointer slice was checked on, a title handed out is its block's own
// text, not a copy; built with another Qt it is a copy of the same text.
TEST(ReleaseRows, TitlesHandedOutAreSlicesOfTheBlockOnTheCheckedQt)
{
    const ReleaseRows rows = threeRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString title = rows.titleText(i);
        const QString code = rows.codeText(i);
        EXPECT_EQ(title, rows.title(i));
        EXPECT_EQ(code, rows.code(i));
        EXPECT_EQ(title.constData() == rows.title(i).data(), ReleaseRows::SharesSlices) << i;
        if (!code.isEmpty()) { // an empty text is the null string
            EXPECT_EQ(code.constData() == rows.code(i).data(), ReleaseRows::SharesSlices) << i;
        }
    }
}

// A changed copy of a title is about its own size, wherever the title stands among the rows:
// a copy that took the room before its text would cost megabytes for a late row of a big week.
TEST(ReleaseRows, AChangedTitleCopyIsAboutItsOwnSize)
{
    ReleaseRows rows;
    for (int i = 0; i < 20000; ++i)
        rows.append(QStringLiteral("Amazing Spider-Man Legends Of The Dark #%1").arg(i), u"MAY041000", u"2.99");
    QString line = rows.titleText(19999);
    line += QStringLiteral(", $2.99");
    EXPECT_EQ(line, QStringLiteral("Amazing Spider-Man Legends Of The Dark #19999, $2.99"));
    EXPECT_LT(line.data_ptr().d_ptr()->allocatedCapacity(), 2048);
    QString plus = rows.titleText(12345) + QStringLiteral("!");
    EXPECT_LT(plus.data_ptr().d_ptr()->allocatedCapacity(), 2048);
}

// Appending to rows whose titles are out makes the list's own copy of the text; the titles
// handed out before keep reading what they read.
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

// Rows read back the same however their room was had: grown row by row, room left unused
// given back and rows appended after that, copied (a copy ticks alone) and moved.
TEST(ReleaseRows, RowsReadBackThroughGrowthSqueezeCopyAndMove)
{
    struct Case
    {
        int rows;
        int appendedAfterSqueeze;
    };
    // Around the rows' pieces of 2,048 rows too.
    const Case cases[] = {{0, 0}, {1, 0}, {3, 5},    {2047, 1},   {2047, 3},
                          {2048, 1}, {2049, 0}, {5000, 0}, {70000, 10}, {0, 4100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, then " << c.appendedAfterSqueeze);
        ReleaseRows rows;
        const auto appendRow = [&rows](int i) {
            const QString title = QStringLiteral("Title %1").arg(i);
            const QString price = QStringLiteral("%1.%2").arg(i % 100).arg(i % 10, 2, 10, QLatin1Char('0'));
            if (i % 2 == 0)
                rows.append(title, u"C", price, i % 3 == 0);
            else
                rows.appendAscii(QLatin1StringView(title.toLatin1()), QLatin1StringView("C"),
                                 QLatin1StringView(price.toLatin1()));
        };
        const int total = c.rows + c.appendedAfterSqueeze;
        for (int i = 0; i < c.rows; ++i)
            appendRow(i);
        rows.squeeze();
        for (int i = c.rows; i < total; ++i)
            appendRow(i);
        rows.squeeze();
        ReleaseRows copy = rows;
        for (int i = 0; i < total; ++i)
            copy.setTicked(i, !copy.isTicked(i));
        const ReleaseRows moved = std::move(copy);
        ASSERT_EQ(rows.size(), total);
        ASSERT_EQ(moved.size(), total);
        for (int i = 0; i < total; ++i) {
            SCOPED_TRACE(i);
            const bool ticked = i % 2 == 0 && i % 3 == 0;
            for (const ReleaseRows *r : std::array<const ReleaseRows *, 2>{&rows, &moved}) {
                ASSERT_EQ(r->title(i), QStringLiteral("Title %1").arg(i));
                ASSERT_EQ(r->code(i), u"C");
                ASSERT_EQ(r->priceCents(i), (i % 100) * 100 + (i % 10));
            }
            ASSERT_EQ(rows.isTicked(i), ticked);
            ASSERT_EQ(moved.isTicked(i), !ticked);
        }
    }
}

// Rows appended after the rows were copied, moved, assigned, squeezed or had a title handed
// out: every holder reads what it read before, and each copy reads its own rows only. From
// every place in a block (a block holds about twenty of these rows).
TEST(ReleaseRows, AppendingAfterCopySliceSqueezeAndMoveKeepsEachHolderRight)
{
    // Rows named by who appended them; every third one through the general way, with a title
    // outside ASCII (and so a folded title beside it).
    const auto titleOf = [](const QString &who, int i) {
        return i % 3 == 0 ? QStringLiteral("%1 Caf\u00E9 %2").arg(who).arg(i)
                          : QStringLiteral("%1 title %2").arg(who).arg(i);
    };
    const auto appendRows = [&titleOf](ReleaseRows &rows, QStringList &expected, const QString &who,
                                       int count) {
        for (int i = 0; i < count; ++i) {
            const QString title = titleOf(who, i);
            const QString price = QStringLiteral("%1.25").arg(i);
            if (i % 3 == 0)
                rows.append(title, who, price);
            else
                rows.appendAscii(QLatin1StringView(title.toLatin1()), QLatin1StringView(who.toLatin1()),
                                 QLatin1StringView(price.toLatin1()));
            expected << title;
        }
    };
    const auto expectRows = [](const ReleaseRows &rows, const QStringList &expected) {
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const ReleaseRow made = ReleaseRow::make(expected[i], {}, {});
            ASSERT_EQ(rows.title(i), expected[i]);
            ASSERT_EQ(rows.titleText(i), expected[i]);
            ASSERT_EQ(rows.row(i).foldedTitle, made.foldedTitle);
            ASSERT_EQ(rows.code(i), expected[i].section(u' ', 0, 0));
        }
    };

    enum class Then { Copy, CopyOfALostOriginal, Assign, Slice, Squeeze, Move };
    for (const Then then : {Then::Copy, Then::CopyOfALostOriginal, Then::Assign, Then::Slice,
                            Then::Squeeze, Then::Move}) {
        std::vector<int> leads(40);
        std::iota(leads.begin(), leads.end(), 1);
        leads.push_back(100);
        for (const int lead : leads) {
            SCOPED_TRACE(testing::Message() << int(then) << ", " << lead << " rows first");
            auto rows = std::make_unique<ReleaseRows>();
            QStringList expected;
            appendRows(*rows, expected, QStringLiteral("L"), lead);
            switch (then) {
            case Then::Copy: {
                ReleaseRows copy = *rows;
                QStringList copyExpected = expected;
                appendRows(*rows, expected, QStringLiteral("A"), 40);
                appendRows(copy, copyExpected, QStringLiteral("B"), 40);
                expectRows(*rows, expected);
                expectRows(copy, copyExpected);
                // A copy taken while its original still had room: squeezed, it keeps all its rows.
                ReleaseRows late = *rows;
                appendRows(*rows, expected, QStringLiteral("C"), 5);
                late.squeeze();
                rows->squeeze();
                expectRows(late, QStringList(expected.mid(0, late.size())));
                expectRows(*rows, expected);
                break;
            }
            case Then::CopyOfALostOriginal: {
                ReleaseRows copy = *rows;
                appendRows(*rows, expected, QStringLiteral("A"), 3); // into the block both hold
                QStringList copyExpected = expected.mid(0, lead);
                rows.reset(); // the copy alone holds the block now
                appendRows(copy, copyExpected, QStringLiteral("B"), 40);
                expectRows(copy, copyExpected);
                break;
            }
            case Then::Assign: {
                ReleaseRows other;
                QStringList otherExpected;
                appendRows(other, otherExpected, QStringLiteral("O"), 7);
                other = *rows;
                appendRows(other, expected, QStringLiteral("A"), 40);
                expectRows(other, expected);
                expectRows(*rows, QStringList(expected.mid(0, lead)));
                break;
            }
            case Then::Slice: {
                QString last = rows->titleText(lead - 1);
                appendRows(*rows, expected, QStringLiteral("A"), 40);
                EXPECT_EQ(last, expected[lead - 1]);
                last.append(u'!');
                EXPECT_EQ(last, expected[lead - 1] + u'!');
                expectRows(*rows, expected);
                break;
            }
            case Then::Squeeze:
                rows->squeeze();
                appendRows(*rows, expected, QStringLiteral("A"), 40);
                rows->squeeze();
                appendRows(*rows, expected, QStringLiteral("B"), 1);
                expectRows(*rows, expected);
                break;
            case Then::Move: {
                ReleaseRows moved = std::move(*rows);
                QStringList movedExpected = expected;
                appendRows(moved, movedExpected, QStringLiteral("A"), 40);
                QStringList fresh;
                appendRows(*rows, fresh, QStringLiteral("B"), 40); // the moved-from rows, anew
                expectRows(moved, movedExpected);
                expectRows(*rows, fresh);
                break;
            }
            }
        }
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
