#include "core/platform/Val.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace varnolt {

namespace {

// The number at the start of a text, as decoded text or as Latin-1 bytes (a list line's
// price, read before it is widened).
template <typename View>
struct LeadingNumber
{
    bool negative = false;
    View whole;
    View fraction;
};

template <typename View>
LeadingNumber<View> leadingNumber(View text)
{
    const auto unit = [&text](qsizetype i) { return char16_t(QChar(text[i]).unicode()); };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    LeadingNumber<View> n;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (unit(i) == u' ' || unit(i) == u'\t'))
        ++i;
    if (i < size && (unit(i) == u'-' || unit(i) == u'+')) {
        n.negative = unit(i) == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < size && isDigit(unit(i)))
        ++i;
    n.whole = text.sliced(wholeStart, i - wholeStart);
    if (i < size && unit(i) == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < size && isDigit(unit(i)))
            ++i;
        n.fraction = text.sliced(fractionStart, i - fractionStart);
    }
    return n;
}

template <typename View>
qint64 valCents(View text)
{
    const LeadingNumber<View> n = leadingNumber(text);
    View whole = n.whole;
    while (!whole.isEmpty() && QChar(whole.front()) == u'0')
        whole = whole.sliced(1);
    if (whole.size() > 15)
        return n.negative ? -ValCentsLimit : ValCentsLimit;
    qint64 cents = 0;
    for (qsizetype i = 0; i < whole.size(); ++i)
        cents = cents * 10 + (QChar(whole[i]).unicode() - u'0');
    cents *= 100;
    const auto digit = [&](qsizetype i) {
        return i < n.fraction.size() ? QChar(n.fraction[i]).unicode() - u'0' : 0;
    };
    cents += digit(0) * 10 + digit(1);
    if (digit(2) >= 5)
        ++cents;
    return n.negative ? -cents : cents;
}

} // namespace

double Val(QStringView text)
{
    const LeadingNumber<QStringView> n = leadingNumber(text);
    if (n.whole.isEmpty() && n.fraction.isEmpty())
        return 0.0;
    // Let the library do the decimal conversion so that "8.25" is the nearest double.
    const QString digits = (n.whole.isEmpty() ? QStringLiteral("0") : n.whole.toString())
                           + u'.' + n.fraction.toString() + u'0';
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
    return valCents(text);
}

qint64 PriceCents(QStringView text)
{
    return std::clamp<qint64>(valCents(text), 0, MaxPriceCents);
}

qint64 PriceCents(QLatin1StringView text)
{
    return std::clamp<qint64>(valCents(text), 0, MaxPriceCents);
}

} // namespace varnolt
