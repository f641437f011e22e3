#include "core/releases/WeekDates.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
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

// Year-month-day from the parts, or empty unless they make a real date: the day word is the
// day's digits with at most a comma after them, the year exactly four digits.
QString realDate(const QString &month, const QString &day, QStringView dayWord, const QString &year)
{
    const QStringView dayDigits = dayWord.endsWith(u',') ? dayWord.chopped(1) : dayWord;
    const bool digitsOnly = !dayDigits.isEmpty()
                            && std::all_of(dayDigits.begin(), dayDigits.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    const bool fourDigitYear = year.size() == 4
                               && std::all_of(year.begin(), year.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (month.isEmpty() || !digitsOnly || !fourDigitYear || day.size() != 2)
        return {};
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    return date.isValid() ? year + u'-' + month + u'-' + day : QString();
}

} // namespace

WeekDates WeekDates::fromCaption(const QString &caption)
{
    const QStringList words = caption.split(u' ');
    const auto word = [&](int n) { return n <= words.size() ? QStringView(words[n - 1]) : QStringView(); };

    const QString month = monthNumber(word(4));
    const QString day = dayNumber(word(5));
    const QString year = word(6).toString();
    return {month + u'-' + day + u'-' + year, realDate(month, day, word(5), year)};
}

} // namespace varnolt
