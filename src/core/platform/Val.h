#pragma once

#include <QStringView>

namespace varnolt {

// The program's text-to-number conversion: the decimal number at the start of the text
// (blanks before it skipped, an optional sign, digits, an optional fraction), read up to the
// first character that cannot continue it. An empty text, or one that does not begin with a
// number, gives 0. "5," gives 5, "8.25" gives 8.25, "-40" gives -40, "abc" gives 0.
double Val(QStringView text);

// The same reading, as whole hundredths rounded half up ("3.99" gives 399, "2.995" gives
// 300); used for prices so that money is summed in integer cents.
qint64 ValCents(QStringView text);

} // namespace varnolt
