#include "core/releases/NameCase.h"

namespace varnolt::NameCase {

namespace {

// Every rule works in place on a span of characters: none changes a text's length, and
// titles are cased by the ten thousand at every load.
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

// A plain loop: words are short, and this runs for every word of every title.
bool contains(Span s, char16_t c)
{
    for (qsizetype i = 0; i < s.size; ++i) {
        if (s.data[i].unicode() == c)
            return true;
    }
    return false;
}

// ASCII is nearly every character of a list file; answer it without the Unicode tables.
bool isAsciiLetter(char16_t c)
{
    return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
}

void titleCaseInPlace(Span s)
{
    bool startsWord = true;
    for (qsizetype i = 0; i < s.size; ++i) {
        const QChar c = s.data[i];
        const char16_t u = c.unicode();
        if (u < 128) {
            if (isAsciiLetter(u))
                s.data[i] = QChar(startsWord ? char16_t(u & ~0x20) : char16_t(u | 0x20));
            startsWord = !(isAsciiLetter(u) || (u >= u'0' && u <= u'9') || u == u'\'');
            continue;
        }
        if (c.isLetter())
            s.data[i] = startsWord ? c.toUpper() : c.toLower();
        startsWord = !c.isLetterOrNumber();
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

// Most words are ASCII letters and digits that begin with none of the letters the prefix rules
// look at (Mac, Mc, Van, de): for them the rules come down to title case, done here in one
// pass. False for any other word, which may then be half cased: the full rules recase every
// letter from its kind alone, so they give the same result over it.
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
    for (qsizetype i = 0; i < s.size; ++i) {
        const char16_t u = s.data[i].unicode();
        if (isAsciiLetter(u))
            s.data[i] = QChar(i == 0 ? char16_t(u & ~0x20) : char16_t(u | 0x20));
        else if (u < u'0' || u > u'9')
            return false;
    }
    return true;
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
    if (title.isEmpty())
        return std::move(title);
    QString result = std::move(title);
    QChar *const data = result.data();
    const qsizetype size = result.size();
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && data[i] != u' ')
            continue;
        const Span word{data + wordStart, i - wordStart};
        if (plainWordCased(word)) {
            wordStart = i + 1;
            continue;
        }
        makeCaseInPlace(word);
        // Each part of a hyphenated word is cased again on its own: SPIDER-MAN gives Spider-Man.
        if (contains(word, u'-')) {
            qsizetype partStart = 0;
            for (qsizetype j = 0; j <= word.size; ++j) {
                if (j < word.size && word.data[j] != u'-')
                    continue;
                makeCaseInPlace({word.data + partStart, j - partStart});
                partStart = j + 1;
            }
        }
        wordStart = i + 1;
    }
    // Blanks at the ends go; runs of blanks inside the title stay.
    qsizetype first = 0;
    qsizetype last = size;
    while (first < last && data[first] == u' ')
        ++first;
    while (last > first && data[last - 1] == u' ')
        --last;
    return (first == 0 && last == size) ? result : result.mid(first, last - first);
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

