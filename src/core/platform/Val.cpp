/*
 * Reads the decimal number at the start of a text through one shared scan, leadingNumber, which
 * splits it into sign, whole digits and fraction digits. Val turns those parts into a double and
 * ValInt narrows it to a bounded int. ValCents does exact integer arithmetic on the same digits,
 * and PriceCents clamps that to the price range.
 */
#include "core/platform/Val.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace varnolt {

namespace {

// The number at the start of a text.
struct LeadingNumber
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Skips only blanks and tabs, then one sign, and stops at the first character that cannot continue
// the number: for "-12.5kg", whole is "12" and fraction is "5".
LeadingNumber leadingNumber(QStringView text)
{
    LeadingNumber n;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < size && (text[i] == u'-' || text[i] == u'+')) {
        n.negative = text[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < size && isDigit(text[i]))
        ++i;
    n.whole = text.sliced(wholeStart, i - wholeStart);
    if (i < size && text[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < size && isDigit(text[i]))
            ++i;
        n.fraction = text.sliced(fractionStart, i - fractionStart);
    }
    return n;
}

} // namespace

double Val(QStringView text)
{
    const LeadingNumber n = leadingNumber(text);
    if (n.whole.isEmpty() && n.fraction.isEmpty())
        return 0.0;
    // Let the library do the decimal conversion so that "8.25" is the nearest double.
    const QString digits = (n.whole.isEmpty() ? QStringLiteral("0") : n.whole.toString())
                           + u'.' + n.fraction.toString() + u'0';
    // The trailing '0' keeps the text a valid number when the fraction is empty, so "7" and "7."
    // both become "7.0".
    const double value = digits.toDouble();
    return n.negative ? -value : value;
}

int ValInt(QStringView text, int min, int max, int fallback)
{
    const double value = std::trunc(Val(text));
    if (!(value >= min && value <= max)) // NaN fails too
        return fallback;
    return int(value);
}

qint64 ValCents(QStringView text)
{
    const LeadingNumber n = leadingNumber(text);
    QStringView whole = n.whole;
    // Leading zeros are dropped before the digits are counted, so "0000012" counts as two digits.
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.sliced(1);
    if (whole.size() > 15)
        return n.negative ? -ValCentsLimit : ValCentsLimit;
    qint64 cents = 0;
    for (const QChar c : whole)
        cents = cents * 10 + (c.unicode() - u'0');
    cents *= 100;
    const auto digit = [&](qsizetype i) {
        return i < n.fraction.size() ? n.fraction[i].unicode() - u'0' : 0;
    };
    // Only two fraction digits count, and a third digit of 5 or more rounds the magnitude up:
    // "2.995" gives 299, then 300, and "-1.005" gives -101.
    cents += digit(0) * 10 + digit(1);
    if (digit(2) >= 5)
        ++cents;
    return n.negative ? -cents : cents;
}

qint64 PriceCents(QStringView text)
{
    return std::clamp<qint64>(ValCents(text), 0, MaxPriceCents);
}

} // namespace varnolt
