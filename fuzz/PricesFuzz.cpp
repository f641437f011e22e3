// Prices and totals: the first two lines are the tax and discount percentages as typed in the
// preferences, every further line a ticked row's price text. The recount must hold its sums
// together whatever the texts say.
#include "FuzzCheck.h"

#include "core/app/Session.h"
#include "core/platform/TextFile.h"
#include "core/platform/Val.h"
#include "core/app/SelectionGlobals.h"
#include "core/selection/SelectionTotals.h"

#include <algorithm>
#include <limits>

using namespace varnolt;

namespace {

constexpr qint64 MaxCents = std::numeric_limits<qint64>::max() / 4;

// A price in cents read the long way: every digit, in wide arithmetic, then held in range.
qint64 referencePriceCents(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    __extension__ typedef __int128 Wide;
    const Wide huge = Wide(1) << 100;
    Wide whole = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        whole = std::min<Wide>(whole * 10 + (text[i].unicode() - u'0'), huge);
    int fraction[3] = {0, 0, 0};
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (int d = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++d) {
            if (d < 3)
                fraction[d] = text[i].unicode() - u'0';
        }
    }
    const Wide cents = whole * 100 + fraction[0] * 10 + fraction[1] + (fraction[2] >= 5 ? 1 : 0);
    if (negative && cents > 0)
        return 0;
    return qint64(std::min<Wide>(cents, MaxPriceCents));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Session session(AppPaths(QStringLiteral("/nonexistent/config"),
                                    QStringLiteral("/nonexistent/data")));

    const QStringList lines = TextFile::splitLines(fuzz::bytes(data, size));
    session.prefs.TaxRateFieldValue = lines.value(0);
    session.prefs.DiscountFieldValue = lines.value(1);
    Globals::GetTaxAndDiscount(session);

    QList<ReleaseRow> rows;
    qint64 base = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        ReleaseRow row = ReleaseRow::make(QStringLiteral("Title"), QString(), lines[i]);
        row.ticked = true;
        FUZZ_CHECK(row.priceCents == referencePriceCents(lines[i]));
        // The recount holds its sum within a quarter of the range; so does this one.
        base = qBound(-MaxCents, base + qBound(-MaxCents, row.priceCents, MaxCents), MaxCents);
        rows.append(row);
    }
    session.main.listBox(1).setRows(rows);
    Globals::CountSelectedTitles(session);

    const SelectionTotals t =
        SelectionTotals::compute(int(rows.size()), int(rows.size()), base, session.discount,
                                 session.tax);
    FUZZ_CHECK(t.netCents == t.baseCents - t.discountCents);
    FUZZ_CHECK(t.totalCents == t.netCents + t.taxCents);
    FUZZ_CHECK(t.discountCents >= 0 && t.discountCents <= qMax<qint64>(t.baseCents, 0));
    // Prices are never negative, so a total that differs from the base names its amounts.
    FUZZ_CHECK(t.baseCents >= 0 && t.totalCents >= 0);
    if (t.totalCents != t.baseCents)
        FUZZ_CHECK(t.detailText() != SelectionTotals::NoDetail);
    FUZZ_CHECK(session.selection.totalSelected() == t.totalSelectedText());
    FUZZ_CHECK(session.selection.detailText() == t.detailText());
    FUZZ_CHECK(t.totalSelectedText().endsWith(u'$' + SelectionTotals::formatCents(t.totalCents)
                                              + u'.'));
    // The shown amount reads back as the amount.
    if (qAbs(t.totalCents) < 100'000'000'000'000)
        FUZZ_CHECK(ValCents(SelectionTotals::formatCents(t.totalCents)) == t.totalCents);
    return 0;
}
