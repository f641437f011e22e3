// The distributor's list file, as downloaded: read into the eight lists under both price
// rules, then put into title order as the recount does. Reading the file gives what parsing
// its decoded lines gives.
#include "FuzzCheck.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/platform/TextFile.h"
#include "core/releases/ShippingList.h"
#include "core/selection/TitleOrder.h"

#include <QFile>
#include <QTemporaryDir>

#include <string_view>
#include <vector>

using namespace varnolt;

namespace {

// Views the string's UTF-16 code units, so that compare orders them by raw unit value without any
// locale rules.
std::u16string_view units(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
}

// True when none of tab, CR or LF occurs; empty text passes.
bool noLineBreakOrTab(const QString &text)
{
    return !text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n');
}

// Checks that the order lists every row of lists 1 to Count exactly once. It also checks the
// sorting: by folded title, then by exact title, then by list number and row. For example, "B" in
// list 1 row 3 comes before "b" in list 2 row 0, because the folded titles tie and 0x42 is less
// than 0x62.
void checkTitleOrder(MainWindowState &main, TitleOrder &order)
{
    const std::vector<TitleOrder::Ref> &refs = order.rows();
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n)
        total += size_t(main.listBox(n).rowCount());
    // An equal count together with the no-repeat check below means every row appears exactly once.
    FUZZ_CHECK(refs.size() == total);
    // Indexed by list minus one, because lists are numbered from 1.
    std::vector<std::vector<bool>> seen(PublisherTable::Count);
    for (int n = 1; n <= PublisherTable::Count; ++n)
        seen[n - 1].assign(size_t(main.listBox(n).rowCount()), false);
    for (size_t i = 0; i < refs.size(); ++i) {
        const TitleOrder::Ref ref = refs[i];
        FUZZ_CHECK(ref.list >= 1 && ref.list <= PublisherTable::Count);
        FUZZ_CHECK(ref.row >= 0 && ref.row < main.listBox(ref.list).rowCount());
        FUZZ_CHECK(!seen[ref.list - 1][size_t(ref.row)]);
        seen[ref.list - 1][size_t(ref.row)] = true;
        if (i == 0)
            continue;
        const TitleOrder::Ref prev = refs[i - 1];
        const ReleaseRow &a = main.listBox(prev.list).row(prev.row);
        const ReleaseRow &b = main.listBox(ref.list).row(ref.row);
        // Adjacent pairs are enough to prove the whole sequence is sorted.
        const int folded = units(a.foldedTitle).compare(units(b.foldedTitle));
        FUZZ_CHECK(folded <= 0);
        if (folded == 0) {
            const int exact = units(a.title).compare(units(b.title));
            FUZZ_CHECK(exact <= 0);
            // Fully equal titles fall back to position, so the order is total.
            if (exact == 0)
                FUZZ_CHECK(prev.list < ref.list
                           || (prev.list == ref.list && prev.row < ref.row));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // These statics persist across runs: each run replaces the rows set by the previous one. order
    // is built on main, so it is declared after it.
    static MainWindowState main;
    static TitleOrder order(main);
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("shipping.txt"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }

    // The same bytes are decoded in memory, so that parsing the lines can be compared with reading
    // the file.
    const QString text = TextFile::decode(fuzz::bytes(data, size));
    const QList<QStringView> lines = TextFile::lineViews(text);
    for (PriceRule rule : {PriceRule::LeadingDollar, PriceRule::FirstCharacter}) {
        ShippingList list = ShippingList::parse(lines, rule);
        // The caption is the whole first line, and empty when there are no lines.
        FUZZ_CHECK(list.weekCaption.size() == (lines.isEmpty() ? 0 : lines.first().size()));
        ShippingList read;
        FUZZ_CHECK(ShippingList::read(path, rule, &read));
        FUZZ_CHECK(read.weekCaption == list.weekCaption);
        for (int n = 0; n < PublisherTable::Count; ++n) {
            FUZZ_CHECK(read.rows[n].size() == list.rows[n].size());
            for (qsizetype i = 0; i < read.rows[n].size(); ++i) {
                const ReleaseRow a = read.rows[n].row(i);
                const ReleaseRow b = list.rows[n].row(i);
                FUZZ_CHECK(a.title == b.title && a.code == b.code && a.price == b.price
                           && a.priceCents == b.priceCents && a.foldedTitle == b.foldedTitle);
            }
        }
        qsizetype rows = 0;
        for (const ReleaseRows &listRows : list.rows) {
            rows += listRows.size();
            for (const ReleaseRow &row : listRows.toList()) {
                FUZZ_CHECK(noLineBreakOrTab(row.title) && noLineBreakOrTab(row.code)
                           && noLineBreakOrTab(row.price));
                FUZZ_CHECK(row.foldedTitle == row.title.toCaseFolded());
            }
        }
        // Requires fewer rows than lines. For example, 3 lines allow at most 2 rows, and empty
        // input allows none.
        FUZZ_CHECK(rows < qMax<qsizetype>(lines.size(), 1));

        // Moves each parsed list into the list box numbered one higher than its index; the
        // moved-from rows are not read afterwards.
        for (int n = 1; n <= PublisherTable::Count; ++n)
            main.listBox(n).setRows(std::move(list.rows[n - 1]));
        // The order is checked after each rule's rows are loaded.
        checkTitleOrder(main, order);
    }
    return 0;
}
