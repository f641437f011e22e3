#include "core/releases/NameCase.h"

#include "core/common/Lanes.h"
#include "core/releases/TitleFold.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Whether the word rules give a word of an ASCII title anything but its title case: an
// apostrophe, or a part (between hyphens) that starts with Mac, Mc or Van or is "de".
bool takesWordRules(Span word)
{
    if (contains(word, u'\''))
        return true;
    qsizetype partStart = 0;
    for (qsizetype j = 0; j <= word.size; ++j) {
        if (j < word.size && word.data[j] != u'-')
            continue;
        const Span part{word.data + partStart, j - partStart};
        if (startsWithIgnoringCase(part, u"mac") || startsWithIgnoringCase(part, u"mc")
            || startsWithIgnoringCase(part, u"van")
            || (part.size == 2 && startsWithIgnoringCase(part, u"de")))
            return true;
        partStart = j + 1;
    }
    return false;
}

// The word of title around position at.
Span wordAround(Span title, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && title.data[start - 1] != u' ')
        --start;
    qsizetype end = at;
    while (end < title.size && title.data[end] != u' ')
        ++end;
    return {title.data + start, end - start};
}

// Sixteen ASCII characters cased; before holds the character before each. Returns all ones in
// each lane where a word might take the rules (an m, v or d that starts a word, an apostrophe).
Bytes16 caseSixteen(Bytes16 &chars, Bytes16 before)
{
    const auto splat = [](int c) { return splatBytes(std::uint8_t(c)); };
    const Bytes16 lower = chars | splat(0x20);
    const Bytes16 letter = (lower - splat('a')) < splat(26);
    const Bytes16 apostrophe = chars == splat('\'');
    const Bytes16 beforeLower = before | splat(0x20);
    const Bytes16 keepsWord = ((beforeLower - splat('a')) < splat(26))
                              | ((before - splat('0')) < splat(10)) | (before == splat('\''));
    const Bytes16 upper = chars & ~splat(0x20);
    chars = (letter & ((keepsWord & lower) | (~keepsWord & upper))) | (~letter & chars);
    const Bytes16 mvd = (lower == splat('m')) | (lower == splat('v')) | (lower == splat('d'));
    return apostrophe | (mvd & ~keepsWord);
}

// Where the one pass over a title saw a word that might take the word rules.
class Noted
{
public:
    // Lanes (bit k: lane k) of a chunk that starts at position at.
    void add(unsigned lanes, qsizetype at)
    {
        for (; lanes != 0; lanes &= lanes - 1) {
            if (m_count == Max)
                m_overflow = true;
            else
                m_at[size_t(m_count++)] = at + std::countr_zero(lanes);
        }
    }

    // The word rules over each noted word of a title that the pass has title-cased. The full
    // rules recase every letter from its kind alone, so running them over a title-cased word
    // gives what they give over the original.
    void applyRules(Span title) const
    {
        if (m_overflow) { // a title full of them: every word
            caseByWords(title);
            return;
        }
        qsizetype casedUpTo = 0; // the end of the last word the rules took
        for (int k = 0; k < m_count; ++k) {
            if (m_at[size_t(k)] < casedUpTo)
                continue;
            const Span word = wordAround(title, m_at[size_t(k)]);
            if (takesWordRules(word)) {
                caseWordInPlace(word);
                casedUpTo = (word.data - title.data) + word.size;
            }
        }
    }

private:
    static constexpr int Max = 16;
    std::array<qsizetype, Max> m_at;
    int m_count = 0;
    bool m_overflow = false;
};

// An ASCII title from its bytes into out, sixteen characters at a time: title case over the
// whole title equals each word's title case (a blank starts a word), and it is all the rules
// do unless takesWordRules(). The pass notes where a word might take the rules; only those
// words are then looked at. The bytes are only read, so each chunk and the chunk one character
// earlier load straight from them.
void caseBytes(QLatin1StringView title, QChar *out)
{
    const auto *const s = reinterpret_cast<const std::uint8_t *>(title.data());
    const qsizetype n = title.size();
    Noted noted;
    if (n >= 16) {
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16) {
            Bytes16 chars = loadLanes<Bytes16>(s + i);
            const Bytes16 before = i == 0
                ? __builtin_shufflevector(splatBytes(' '), chars, 15, 16, 17, 18, 19, 20, 21, 22,
                                          23, 24, 25, 26, 27, 28, 29, 30)
                : loadLanes<Bytes16>(s + i - 1);
            noted.add(laneBits(caseSixteen(chars, before)), i);
            storeWidened(chars, out + i);
        }
        if (i < n) {
            // The rest as the last sixteen characters, lanes already seen not noted twice.
            const qsizetype at = n - 16;
            Bytes16 chars = loadLanes<Bytes16>(s + at);
            const Bytes16 before = loadLanes<Bytes16>(s + at - 1);
            noted.add(laneBits(caseSixteen(chars, before)) >> (i - at) << (i - at), at);
            storeWidened(chars, out + at);
        }
    } else if (n > 0) {
        std::uint8_t in[17];
        in[0] = ' ';
        std::memcpy(in + 1, s, size_t(n));
        std::fill(in + 1 + n, in + 17, std::uint8_t(' '));
        Bytes16 chars = loadLanes<Bytes16>(in + 1);
        const Bytes16 rules = caseSixteen(chars, loadLanes<Bytes16>(in));
        char16_t wide[16];
        storeWidened(chars, wide);
        std::memcpy(out, wide, size_t(n) * 2);
        noted.add(laneBits(rules) & ((1u << n) - 1), 0);
    }
    noted.applyRules({out, n});
}

template <typename Rule>
QString applied(const QString &word, Rule rule)
{
    QString result = word;
    rule(Span{result.data(), result.size()});
    return result;
}

} // namespace

void caseAsciiInto(QLatin1StringView title, QChar *out)
{
    caseBytes(title, out);
}

QString NameCase(const QString &title)
{
    return NameCase(QString(title));
}

QString NameCase(QString &&title)
{
    // Blanks at the ends go; runs of blanks inside the title stay. (Casing never touches a
    // blank, so trimming first gives the same.)
    const QStringView kept = trimmedTitle(QStringView(title));
    QString result = kept.size() == title.size() ? std::move(title)
                                                 : title.mid(kept.data() - title.constData(), kept.size());
    if (!result.isEmpty()) {
        const Span span{result.data(), result.size()};
        if (isAscii(QStringView(span.data, span.size))) {
            // The list reader's pass, from a narrow copy (titles are short).
            QVarLengthArray<char, 256> bytes(result.size());
            for (qsizetype i = 0; i < result.size(); ++i)
                bytes[i] = char(result.at(i).unicode());
            caseBytes(QLatin1StringView(bytes.constData(), bytes.size()), result.data());
        } else {
            caseByWords(span);
        }
    }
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

