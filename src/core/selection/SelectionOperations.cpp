/*
 * Implements the session-level selection operations on top of SelectionPasses and KeywordMatcher.
 * Each keyword pass builds matchers from the lists in PrintWindow, changes the ticks of the eight
 * lists, then recounts. The recount walks the rows once in title order to gather the per-list
 * counts, the ticked titles and the summed price. It then passes them, with the session's tax and
 * discount factors, to SelectionTotals and writes every text through setTotals.
 */
#include "core/selection/SelectionOperations.h"

#include "core/app/Session.h"
#include "core/platform/Val.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/SelectionPasses.h"
#include "core/selection/SelectionTotals.h"

#include <algorithm>
#include <array>
#include <limits>

namespace varnolt::Globals {

namespace {
// A quarter of the largest qint64: a clamped price added to a clamped sum stays within half the
// range, so the sum never overflows before it is clamped again.
constexpr qint64 MaxCents = std::numeric_limits<qint64>::max() / 4;
} // namespace

void SelectFavorites(Session &session)
{
    const KeywordMatcher favorites(session.printWindow.FavoritesList);
    const KeywordMatcher exclusions(session.printWindow.ExclusionsList);
    SelectionPasses::applyKeywords(session.main, &favorites, exclusions);
    CountSelectedTitles(session);
}

void SelectExclusions(Session &session)
{
    const KeywordMatcher exclusions(session.printWindow.ExclusionsList);
    SelectionPasses::applyKeywords(session.main, nullptr, exclusions);
    CountSelectedTitles(session);
}

void SelectRemem(Session &session)
{
    SelectionPasses::tickEqualTitles(session.main, session.printWindow.RememList);
}

void CountSelectedTitles(Session &session)
{
    MainWindowState &main = session.main;
    std::array<int, PublisherTable::Count> selected{};
    int rowTotal = 0;
    qint64 baseCents = 0;
    QStringList titles;
    // One walk in title order gives the counts, the base and the sorted Current Selections.
    for (const TitleOrder::Ref &ref : session.titleOrder.rows()) {
        const ReleaseRow &row = main.listBox(ref.listBox).row(ref.row);
        if (!row.ticked)
            continue;
        // List numbers run from 1, as in listBox(n), hence the index minus one.
        ++selected[ref.listBox - 1];
        titles.append(row.title);
        // Held within half the range: garbage prices must not overflow the sum or the total.
        baseCents = std::clamp(baseCents + std::clamp(row.priceCents, -MaxCents, MaxCents),
                               -MaxCents, MaxCents);
    }

    std::array<QString, PublisherTable::Count> countTexts;
    int selectedTotal = 0;
    // Each count line reads like "3 out of 12" followed by that publisher's count ending.
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const int rows = main.listBox(n).rowCount();
        rowTotal += rows;
        selectedTotal += selected[n - 1];
        countTexts[n - 1] = QString::number(selected[n - 1]) + QStringLiteral(" out of ")
                            + QString::number(rows)
                            + QString::fromUtf16(PublisherTable::forListBox(n).countEnding);
    }

    const SelectionTotals totals = SelectionTotals::compute(selectedTotal, rowTotal, baseCents,
                                                            session.discount, session.tax);
    main.setTotals(countTexts, totals.totalSelectedText(), totals.detailText(), titles);
}

QStringList GetSelectionsList(Session &session)
{
    return SelectionPasses::tickedTitles(session.main, session.titleOrder);
}

void GetTaxAndDiscount(Session &session)
{
    // A tax setting of 8.25 gives 8.25 / 100 + 1 = 1.0825.
    session.tax = Val(session.prefs.TaxRateFieldValue) / 100.0 + 1.0;
    session.discount = Val(session.prefs.DiscountFieldValue) / 100.0 + 1.0;
}

} // namespace varnolt::Globals
