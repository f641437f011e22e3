#include "core/releases/NameCase.h"

namespace varnolt::NameCase {

namespace {

// Every rule works in place on a span of characters: none changes a text's length.
struct Span
{
    QChar *data;
    qsizetype size;
};

// prefix is ASCII letters ("Mac", "Mc", "Van", "de"), and no other character folds to
// one of them, so ASCII letters are compared directly; the rest is no match.
bool startsWithIgnoringCase(Span s, QStringView prefix)
{
    if (s.size < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = s.data[i].unicode();
        if (c >= 128 || (c | 0x20) != (prefix[i].unicode() | 0x20))
            return false;
    }
    return true;
}

bool contains(Span s, char16_t c)
{
    for (qsizetype i = 0; i < s.size; ++i) {
        if (s.data[i].unicode() == c)
            return true;
    }
    return false;
}

bool isAsciiLetter(char16_t c)
{
    return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
}

void titleCaseInPlace(Span s)
{
    bool startsWord = true;
    for (qsizetype i = 0; i < s.size; ++i) {
        const QChar c = s.data[i];
        if (c.isLetter())
            s.data[i] = startsWord ? c.toUpper() : c.toLower();
        startsWord = !c.isLetterOrNumber() && c != u'\'';
    }
}

void apostropheInPlace(Span s)
{
    if (!contains(s, u'\''))
        return;
    const QStringView view(s.data, s.size);
    // The search starts at the second character: a leading apostrophe raises nothing.
    qsizetype found = view.indexOf(u'\'', 1);
    s.data[0] = s.data[0].toUpper();
    // The character after each apostrophe is consumed, even when it is an apostrophe itself.
    while (found >= 0) {
        if (found + 1 < s.size)
            s.data[found + 1] = s.data[found + 1].toUpper();
        found = found + 2 < s.size ? view.indexOf(u'\'', found + 2) : -1;
    }
}

void capPrefixInPlace(Span s, QStringView prefix)
{
    if (!startsWithIgnoringCase(s, prefix))
        return;
    titleCaseInPlace({s.data, prefix.size()});
    titleCaseInPlace({s.data + prefix.size(), s.size - prefix.size()});
}

void lowerDeInPlace(Span s)
{
    if (s.size == 2 && startsWithIgnoringCase(s, u"de")) {
        s.data[0] = s.data[0].toLower();
        s.data[1] = s.data[1].toLower();
    }
}

void makeCaseInPlace(Span s)
{
    titleCaseInPlace(s);
    apostropheInPlace(s);
    capPrefixInPlace(s, u"Mac");
    capPrefixInPlace(s, u"Mc");
    capPrefixInPlace(s, u"Van");
    lowerDeInPlace(s);
}

// Most words are ASCII without an apostrophe or a hyphen, and begin with none of the letters
// the prefix rules look at (Mac, Mc, Van, de): for them the rules come down to title case,
// done here in one pass. False for any other word, which may then be half cased: the full
// rules recase every letter from its kind alone, so they give the same result over it.
bool plainWordCased(Span s)
{
    if (s.size == 0)
        return true;
    switch (s.data[0].unicode() | 0x20) {
    case u'm':
    case u'v':
    case u'd':
        return false;
    }
    bool startsWord = true;
    for (qsizetype i = 0; i < s.size; ++i) {
        const char16_t u = s.data[i].unicode();
        if (u >= 128 || u == u'\'' || u == u'-')
            return false;
        const bool letter = isAsciiLetter(u);
        if (letter)
            s.data[i] = QChar(startsWord ? char16_t(u & ~0x20) : char16_t(u | 0x20));
        startsWord = !letter && (u < u'0' || u > u'9');
    }
    return true;
}

// A word that plainWordCased() does not take: the word rules, then each part of a hyphenated
// word again on its own (SPIDER-MAN gives Spider-Man).
void caseWordInPlace(Span word)
{
    makeCaseInPlace(word);
    if (!contains(word, u'-'))
        return;
    qsizetype partStart = 0;
    for (qsizetype j = 0; j <= word.size; ++j) {
        if (j < word.size && word.data[j] != u'-')
            continue;
        makeCaseInPlace({word.data + partStart, j - partStart});
        partStart = j + 1;
    }
}

void caseByWords(Span title)
{
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= title.size; ++i) {
        if (i < title.size && title.data[i] != u' ')
            continue;
        const Span word{title.data + wordStart, i - wordStart};
        if (!plainWordCased(word))
            caseWordInPlace(word);
        wordStart = i + 1;
    }
}

// The title without the blanks at either end (casing never touches a blank).
QStringView trimmedTitle(QStringView title)
{
    qsizetype first = 0;
    qsizetype last = title.size();
    while (first < last && title[first] == u' ')
        ++first;
    while (last > first && title[last - 1] == u' ')
        --last;
    return title.sliced(first, last - first);
}

template <typename Rule>
QString applied(const QString &word, Rule rule)
{
    QString result = word;
    rule(Span{result.data(), result.size()});
    return result;
}

} // namespace

QString NameCase(const QString &title)
{
    return NameCase(QString(title));
}

QString NameCase(QString &&title)
{
    const QStringView kept = trimmedTitle(QStringView(title));
    QString result = kept.size() == title.size() ? std::move(title)
                                                 : title.mid(kept.data() - title.constData(), kept.size());
    if (!result.isEmpty())
        caseByWords({result.data(), result.size()});
    return result;
}

QString MakeCase(const QString &word)
{
    return applied(word, makeCaseInPlace);
}

QString TitleCase(const QString &word)
{
    return applied(word, titleCaseInPlace);
}

QString Apostrophe(const QString &word)
{
    return applied(word, apostropheInPlace);
}

QString cap_Mac(const QString &word)
{
    return applied(word, [](Span s) { capPrefixInPlace(s, u"Mac"); });
}

QString cap_Mc(const QString &word)
{
    return applied(word, [](Span s) { capPrefixInPlace(s, u"Mc"); });
}

QString cap_Van(const QString &word)
{
    return applied(word, [](Span s) { capPrefixInPlace(s, u"Van"); });
}

QString lower_de(const QString &word)
{
    return applied(word, lowerDeInPlace);
}

} // namespace varnolt::NameCase

