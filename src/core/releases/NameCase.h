#pragma once

#include <QLatin1StringView>
#include <QString>

namespace varnolt {

// Name case for release titles: every word capitalised, with fixed rules for apostrophes,
// hyphenated words, the prefixes Mac, Mc and Van and the particle "de".
// AMAZING SPIDER-MAN #5 gives Amazing Spider-Man #5, MACHINE MAN gives MacHine Man and
// MARVEL'S FINEST gives Marvel'S Finest: the rules know no exceptions.
//
// Title case here: a letter is upper case when it starts the word or follows a character that
// is neither a letter, a digit nor an apostrophe; every other letter is lower case. So
// T.M.N.T. and (THE give T.M.N.T. and (The, 3RD gives 3rd, and O'NEIL gives O'neil before the
// apostrophe rule makes it O'Neil. No rule changes the length of a text.
namespace NameCase {

// The part of a title that NameCase() keeps: the blanks at either end dropped, runs of blanks
// inside kept. For a QStringView or a QByteArrayView.
template <typename View>
View trimmedTitle(View title)
{
    qsizetype first = 0;
    qsizetype last = title.size();
    while (first < last && title[first] == u' ')
        ++first;
    while (last > first && title[last - 1] == u' ')
        --last;
    return title.sliced(first, last - first);
}

QString NameCase(const QString &title);   // the whole title
QString NameCase(QString &&title);        // the same, cased in the given text's own buffer
// NameCase() of an ASCII title with no blank at either end (trimmedTitle()), from its bytes,
// written widened to out (title.size() units): the list reader cases titles straight into the
// rows this way.
void caseAsciiInto(QLatin1StringView title, QChar *out);
QString MakeCase(const QString &word);    // the six word rules in their order
QString TitleCase(const QString &word);
QString Apostrophe(const QString &word);
QString cap_Mac(const QString &word);
QString cap_Mc(const QString &word);
QString cap_Van(const QString &word);
QString lower_de(const QString &word);

} // namespace NameCase
} // namespace varnolt
