/*
 * Turns a base in cents and two factors into whole-cent figures and the texts built from them.
 * compute takes the discount from the base through applyRate, caps it at the base, then taxes the
 * net, so each amount is rounded once and base - discount + tax equals the total.
 */
#include "core/selection/SelectionTotals.h"

#include "core/platform/Val.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnolt {

namespace {

// A rate is held as whole billionths of a percent, which recovers the percentage the user
// typed (8.25 rather than 8.2499999...) from its factor, so half cents round as on paper.
constexpr qint64 RateScale = 100LL * 1'000'000'000LL; // parts per unit
constexpr double MaxPercent = 1e9;                    // keeps the product inside 128 bits

__extension__ typedef __int128 Wide;

} // namespace

// Works from the percentage: a factor of 1.0825 becomes a rate of 8,250,000,000, so 1077 cents
// gives 8,885,250,000,000, which with half of RateScale added and divided by RateScale is 89
// cents.
qint64 SelectionTotals::applyRate(qint64 amountCents, double factor)
{
    double percent = (factor - 1.0) * 100.0;
    // A NaN compares false here and takes the negative bound.
    if (!std::isfinite(percent))
        percent = percent > 0 ? MaxPercent : -MaxPercent;
    percent = std::clamp(percent, -MaxPercent, MaxPercent);
    const Wide rate = std::llround(percent * 1e9);
    const Wide product = Wide(amountCents) * rate;
    const Wide half = RateScale / 2;
    // The magnitude is rounded and its sign restored, so a product of exactly -0.5 cent gives -1,
    // not 0.
    const Wide rounded =
        product >= 0 ? (product + half) / RateScale : -((-product + half) / RateScale);
    // Each result stays within half the qint64 range, so adding two such results cannot overflow.
    constexpr qint64 Max = std::numeric_limits<qint64>::max() / 2;
    if (rounded > Max)
        return Max;
    if (rounded < -Max)
        return -Max;
    return qint64(rounded);
}

SelectionTotals SelectionTotals::compute(int selected, int rows, qint64 baseCents,
                                         double discount, double tax)
{
    SelectionTotals t;
    t.selected = selected;
    t.rows = rows;
    t.baseCents = baseCents;
    // A factor of 1.1 on 1197 cents takes 120 cents, leaving 1077; a negative base caps the
    // discount at zero.
    if (discount > 1.0) {
        // Over 100 % the whole base is taken and no more.
        t.discountCents = std::min(applyRate(baseCents, discount), std::max<qint64>(baseCents, 0));
    }
    t.netCents = baseCents - t.discountCents;
    // At 8.25 % the 1077 net adds 89 cents, for a total of 1166.
    if (tax > 1.0)
        t.taxCents = applyRate(t.netCents, tax);
    t.totalCents = t.netCents + t.taxCents;
    return t;
}

QString SelectionTotals::formatCents(qint64 cents)
{
    const bool negative = cents < 0;
    // Unsigned negation also covers the smallest qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString text = QString::number(magnitude / 100) + u'.'
                   + QString::number(magnitude % 100).rightJustified(2, u'0');
    return negative ? u'-' + text : text;
}

QString SelectionTotals::totalSelectedText() const
{
    return QString::number(selected) + QStringLiteral(" out of ") + QString::number(rows)
           + QStringLiteral(" titles selected totalling $") + formatCents(totalCents) + u'.';
}

double SelectionTotals::factorFor(QStringView percent)
{
    return Val(percent) / 100.0 + 1.0;
}

QString SelectionTotals::detailText() const
{
    if (!hasDetail())
        return NoDetail;
    QString text = u'$' + formatCents(baseCents) + QStringLiteral(" base");
    // A zero or negative amount leaves its part out.
    if (discountCents > 0)
        text += QStringLiteral(" - $") + formatCents(discountCents) + QStringLiteral(" discount");
    if (taxCents > 0)
        text += QStringLiteral(" + $") + formatCents(taxCents) + QStringLiteral(" tax");
    return text + u'.';
}

} // namespace varnolt
