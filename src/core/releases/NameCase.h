#pragma once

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

// The whole title: each word (between blanks) by the word rules, then each part of a
// hyphenated word again on its own; the blanks at either end dropped, runs of blanks inside
// kept.
QString NameCase(const QString &title);
QString NameCase(QString &&title);        // the same, cased in the given text's own buffer
QString MakeCase(const QString &word);    // the six word rules in their order
QString TitleCase(const QString &word);
QString Apostrophe(const QString &word);
QString cap_Mac(const QString &word);
QString cap_Mc(const QString &word);
QString cap_Van(const QString &word);
QString lower_de(const QString &word);

} // namespace NameCase
} // namespace varnolt
