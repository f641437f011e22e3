#pragma once

#include <QStringView>

namespace varnolt {

// The program's text-to-number conversion: the decimal number at the start of the text
// (blanks before it skipped, an optional sign, digits, an optional fraction), read up to the
// first character that cannot continue it. An empty text, or one that does not begin with a
// number, gives 0. "5," gives 5, "8.25" gives 8.25, "-40" gives -40, "abc" gives 0.
double Val(QStringView text);

// Val as a whole number, the fraction dropped; fallback when that lies outside min..max. A
// stored setting can hold any text, and a number out of int's range must not reach a cast.
int ValInt(QStringView text, int min, int max, int fallback);

// The same reading, as whole hundredths rounded half up ("3.99" gives 399, "2.995" gives
// 300), exact for any number of leading zeros and up to 15 digits before the point; a larger
// number is held at plus or minus ValCentsLimit.
inline constexpr qint64 ValCentsLimit = 100'000'000'000'000'000; // 10^15 whole units
qint64 ValCents(QStringView text);

// A row's price for the totals, in cents: ValCents of its price text, where a negative price
// or a text that is no price counts as 0 and a price above MaxPriceCents ($1,000,000.00)
// counts as that, so that no garbage price can make a total negative or overflow it.
inline constexpr qint64 MaxPriceCents = 100'000'000;
qint64 PriceCents(QStringView text);

} // namespace varnolt
