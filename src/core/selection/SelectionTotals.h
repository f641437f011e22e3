#pragma once

#include <QString>

namespace varnolt {

// The money figures of the recount and the two texts below the tabs. Amounts are whole
// cents: the discount is taken from the base and rounded, the tax is reckoned on the net and
// rounded (half away from zero at each shown amount), so base - discount + tax = total to the
// cent. A factor of 1.0 or less applies nothing; a discount is never larger than the base,
// so the total never goes negative through it.
struct SelectionTotals
{
    // The detail text when neither a discount nor a tax amount shows (hasDetail() false);
    // the pull-list commands then leave the detail line out.
    static inline const QString NoDetail = QStringLiteral("$0.00 base + $0.00 tax.");

    int selected = 0;
    int rows = 0;
    qint64 baseCents = 0;
    qint64 discountCents = 0;
    qint64 netCents = 0;
    qint64 taxCents = 0;
    qint64 totalCents = 0;

    static SelectionTotals compute(int selected, int rows, qint64 baseCents, double discount,
                                   double tax);

    // Whether a discount or a tax amount shows: the detail text then says more than NoDetail.
    bool hasDetail() const { return discountCents > 0 || taxCents > 0; }

    // "3 out of 120 titles selected totalling $11.66."
    QString totalSelectedText() const;
    // "$11.97 base - $1.20 discount + $0.89 tax.", or NoDetail.
    QString detailText() const;

    // Cents as the pattern "0.00": 1197 gives "11.97", -5 gives "-0.05".
    static QString formatCents(qint64 cents);
    // The factor of a tax or discount setting: Val(percent) / 100 + 1 (1.0 applies nothing).
    static double factorFor(QStringView percent);
    // amountCents * (factor - 1), rounded half away from zero to whole cents.
    static qint64 applyRate(qint64 amountCents, double factor);
};

} // namespace varnolt
