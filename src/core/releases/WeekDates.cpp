#include "core/releases/WeekDates.h"

#include <QStringList>

#include <array>

namespace varnolt {

namespace {

const std::array<QStringView, 12> MonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

QString monthNumber(QStringView word)
{
    for (size_t i = 0; i < MonthNames.size(); ++i) {
        if (word.compare(MonthNames[i], Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    return {};
}

// The whole number at the start of the word, with the "00" format: 5 gives 05, 123 gives
// 123, a word that does not begin with a digit gives 00.
QString dayNumber(QStringView word)
{
    qsizetype digits = 0;
    while (digits < word.size() && word[digits].unicode() >= u'0' && word[digits].unicode() <= u'9')
        ++digits;
    QStringView number = word.first(digits);
    while (number.size() > 1 && number.front() == u'0')
        number = number.sliced(1);
    QString day = number.toString();
    while (day.size() < 2)
        day.prepend(u'0');
    return day;
}

} // namespace

WeekDates WeekDates::fromCaption(const QString &caption)
{
    const QStringList words = caption.split(u' ');
    const auto word = [&](int n) { return n <= words.size() ? QStringView(words[n - 1]) : QStringView(); };

    const QString month = monthNumber(word(4));
    const QString day = dayNumber(word(5));
    const QString year = word(6).toString();
    return {month + u'-' + day + u'-' + year, year + u'-' + month + u'-' + day};
}

} // namespace varnolt
