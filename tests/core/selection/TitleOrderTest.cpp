#include "core/app/Globals.h"
#include "core/releases/ShippingList.h"
#include "core/selection/SelectionPasses.h"

#include "SelectionFixture.h"

#include <random>
#include <string>
#include <string_view>
#include <tuple>

using namespace varnolt;
using test::row;

namespace {

std::u16string_view units(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.constData()), size_t(s.size())};
}

// The ticked titles must come out exactly as a plain sort by (folded title, title) puts them,
// whatever prefixes, cases, duplicates and lengths the lists hold.
using TitleOrderTest = test::SelectionTest;

TEST_F(TitleOrderTest, TickedTitlesComeOutInTitleOrder)
{
    std::mt19937 rng(5);
    // Also: letters from U+00FE up (which the sort does not tell apart by their first byte),
    // a letter whose folding is not its lower case, and words long enough that titles share
    // prefixes of dozens of characters.
    const QStringList words = {"amazing", "AMAZING", "spider-man", "Spider", "x", "", "é", "É",
                               "batman", "bat", "#1", "#10", "#2", "\u00FE", "\u00FF", "\u0100",
                               "\u0101", "\u01C5", "\u4E2D", "SPIDER-MAN-AND-THE-AMAZING-FRIENDS"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QStringList all;
    for (int n = 1; n <= 8; ++n) {
        QList<ReleaseRow> rows;
        for (int i = pick(300); i > 0; --i) {
            QStringList parts;
            for (int w = pick(5); w > 0; --w)
                parts << words[pick(int(words.size()))];
            const QString title = parts.join(u' ');
            const bool on = pick(3) > 0;
            rows << row(title, QStringLiteral("1.00"), on);
            if (on)
                all << title;
        }
        setList(n, rows);
    }
    auto sorted = [](QStringList titles) {
        std::stable_sort(titles.begin(), titles.end(), [](const QString &a, const QString &b) {
            const QString fa = a.toCaseFolded(), fb = b.toCaseFolded();
            if (fa != fb)
                return units(fa) < units(fb);
            return units(a) < units(b);
        });
        return titles;
    };
    ASSERT_GT(all.size(), 100);
    // Every row, ticked or not, in the order: folded title, title, then list and row.
    const std::vector<TitleOrder::Ref> &order = session.selection.titleOrder().rows();
    size_t rowCount = 0;
    for (int n = 1; n <= 8; ++n)
        rowCount += size_t(list(n).rowCount());
    ASSERT_EQ(order.size(), rowCount);
    const auto key = [this](const TitleOrder::Ref &r) {
        const QString title = list(r.list).row(r.row).title;
        return std::make_tuple(std::u16string(units(title.toCaseFolded())),
                               std::u16string(units(title)), r.list, r.row);
    };
    for (size_t i = 1; i < order.size(); ++i)
        ASSERT_LT(key(order[i - 1]), key(order[i])) << i;
    EXPECT_EQ(SelectionPasses::tickedTitles(session.main, session.selection.titleOrder()), sorted(all));
    Globals::CountSelectedTitles(session);
    EXPECT_EQ(session.selection.currentList(), sorted(all));

    // A row added later takes its place at once.
    list(3).appendRow(row(QStringLiteral("Amazing Bat"), QStringLiteral("1.00"), true));
    all << QStringLiteral("Amazing Bat");
    EXPECT_EQ(SelectionPasses::tickedTitles(session.main, session.selection.titleOrder()), sorted(all));
}

// A downloaded list whose titles share a very long prefix (12 titles of 80,000 characters,
// under 1 MB) once overflowed the stack at every start.
TEST_F(TitleOrderTest, TitlesSharingAVeryLongPrefixSortWithoutDeepRecursion)
{
    const QByteArray prefix(80'000, 'A');
    QByteArray file = "May 5, 2004\nDC Comics\n";
    QStringList expected;
    for (int i = 11; i >= 0; --i) {
        const QByteArray suffix = QByteArray::number(i).rightJustified(2, '0');
        file += "MAY040" + suffix + "\t" + prefix + suffix + "\t$1.00\n";
    }
    const QString path = home.write(QStringLiteral("long-prefix.txt"), file);
    ShippingList read;
    ASSERT_TRUE(ShippingList::read(path, PriceRule::LeadingDollar, &read));
    session.main.showList(std::move(read), SortHeadingStep::Late);
    ASSERT_EQ(list(2).rowCount(), 12);
    for (int i = 0; i < 12; ++i)
        list(2).setTicked(i, true);
    Globals::CountSelectedTitles(session);

    const QStringList titles = session.selection.currentList();
    ASSERT_EQ(titles.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(titles[i].endsWith(QString::number(i).rightJustified(2, u'0'))) << i;
}

} // namespace
