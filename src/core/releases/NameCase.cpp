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

// The word rules over one part (between blanks and hyphens) of a title-cased ASCII title. The
// full rules case each part of a word from scratch, so over ASCII they come down to this: a part
// that starts with Mac, Mc or Van (already cased so) gets a capital after the prefix, and the
// prefix rule undoes whatever the apostrophes did; "de" goes lower case; otherwise each
// apostrophe after the first character raises the character after it and consumes it.
// (The part's first letter is a capital already: a part starts a word of the title case.)
void caseAsciiPart(QChar *part, qsizetype size)
{
    const auto lower = [part](qsizetype k) { return char16_t(part[k].unicode() | 0x20); };
    const auto raise = [part](qsizetype k) {
        if (isAsciiLetter(part[k].unicode()))
            part[k] = QChar(char16_t(part[k].unicode() & ~0x20));
    };
    qsizetype prefix = 0;
    if (size >= 2 && lower(0) == u'm' && lower(1) == u'c')
        prefix = 2;
    else if (size >= 3 && lower(1) == u'a'
             && ((lower(0) == u'm' && lower(2) == u'c') || (lower(0) == u'v' && lower(2) == u'n')))
        prefix = 3;
    if (prefix > 0) {
        if (prefix < size)
            raise(prefix);
        return;
    }
    if (size == 2 && lower(0) == u'd' && lower(1) == u'e') {
        part[0] = QChar(u'd');
        return;
    }
    for (qsizetype k = 1; k + 1 < size; ++k) {
        if (part[k] == u'\'')
            raise(++k);
    }
}

// Sixteen ASCII characters cased; before, next1 and next2 hold the character before each and
// the one and two after it (a blank past the title's end). Returns all ones in each lane where a
// part takes a word rule: an apostrophe, or the start of a part (after a blank, a hyphen or at
// the title's start) that begins with Mac, Mc or Van or is "de". So common words such as DEAD,
// VOL or MAGAZINE are known to be plain here, without a second look.
Bytes16 caseSixteen(Bytes16 &chars, Bytes16 before, Bytes16 next1, Bytes16 next2)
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

    const Bytes16 partStart = (before == splat(' ')) | (before == splat('-'));
    const Bytes16 lower1 = next1 | splat(0x20);
    const Bytes16 lower2 = next2 | splat(0x20);
    const Bytes16 a1 = lower1 == splat('a');
    const Bytes16 mac = (lower == splat('m')) & ((a1 & (lower2 == splat('c'))) | (lower1 == splat('c')));
    const Bytes16 van = (lower == splat('v')) & a1 & (lower2 == splat('n'));
    const Bytes16 de = (lower == splat('d')) & (lower1 == splat('e'))
                       & ((next2 == splat(' ')) | (next2 == splat('-')));
    return apostrophe | (partStart & (mac | van | de));
}

// Where the one pass over a title saw a part that takes a word rule.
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

    // The word rules over each noted part of an ASCII title that the pass has title-cased. The
    // positions come in order; a part with two apostrophes is noted twice and cased once.
    void applyRules(Span title) const
    {
        if (m_overflow) { // a title full of them: every word by the full rules
            caseByWords(title);
            return;
        }
        qsizetype casedUpTo = 0; // the end of the last part cased
        for (int k = 0; k < m_count; ++k) {
            const qsizetype at = m_at[size_t(k)];
            if (at < casedUpTo)
                continue;
            qsizetype start = at;
            while (start > 0 && !endsPart(title.data[start - 1]))
                --start;
            qsizetype end = at + 1;
            while (end < title.size && !endsPart(title.data[end]))
                ++end;
            caseAsciiPart(title.data + start, end - start);
            casedUpTo = end;
        }
    }

private:
    static bool endsPart(QChar c) { return c == u' ' || c == u'-'; }

    static constexpr int Max = 16;
    std::array<qsizetype, Max> m_at;
    int m_count = 0;
    bool m_overflow = false;
};

// Lanes moved across the chunk by whole bytes. GCC lowers a byte shuffle without SSSE3 to one
// byte at a time; shifts of the two 64-bit halves are a handful of instructions. Lane k is byte k
// of the halves in memory order, so these hold on a little-endian machine only.
using Halves = std::uint64_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);

// Lane k gets lane k + Count; the last Count lanes get the low bytes of then.
template <int Count>
Bytes16 lanesLater(Bytes16 lanes, std::uint64_t then)
{
    const Halves halves = Halves(lanes);
    const Halves next = __builtin_shufflevector(halves, Halves{then, then}, 1, 2);
    return Bytes16((halves >> (8 * Count)) | (next << (64 - 8 * Count)));
}

// Lane k gets lane k - 1; lane 0 gets first.
Bytes16 lanesEarlier(Bytes16 lanes, std::uint8_t first)
{
    const Halves halves = Halves(lanes);
    const std::uint64_t top = std::uint64_t(first) << 56;
    const Halves previous = __builtin_shufflevector(Halves{top, top}, halves, 1, 2);
    return Bytes16((halves << 8) | (previous >> 56));
}

// An ASCII title from its bytes into out, sixteen characters at a time: title case over the
// whole title equals each word's title case (a blank starts a word), and it is all the rules
// do but for the parts the pass notes, which are then cased again. The bytes are only read, so
// each chunk, the chunk one character earlier and the ones one and two characters later load
// straight from them while those lie inside the title; at the ends a blank stands for what lies
// beyond.
void caseBytes(QLatin1StringView title, QChar *out)
{
    const auto *const s = reinterpret_cast<const std::uint8_t *>(title.data());
    const qsizetype n = title.size();
    constexpr std::uint64_t Blanks = 0x2020202020202020;
    Noted noted;
    if (n >= 16) {
        const auto before = [s](qsizetype at, Bytes16 chars) {
            return at == 0 ? lanesEarlier(chars, ' ') : loadLanes<Bytes16>(s + at - 1);
        };
        qsizetype i = 0;
        for (; i + 18 <= n; i += 16) {
            Bytes16 chars = loadLanes<Bytes16>(s + i);
            const Bytes16 rules = caseSixteen(chars, before(i, chars), loadLanes<Bytes16>(s + i + 1),
                                              loadLanes<Bytes16>(s + i + 2));
            noted.add(laneBits(rules), i);
            storeWidened(chars, out + i);
        }
        // The last one or two chunks, the last one ending with the title. Lanes already seen are
        // not noted twice.
        while (i < n) {
            const qsizetype at = std::min(i, n - 16);
            Bytes16 chars = loadLanes<Bytes16>(s + at);
            // Of the two characters after this chunk only the first can lie in the title.
            const std::uint64_t then = at + 16 < n ? (Blanks << 8 | s[at + 16]) : Blanks;
            const Bytes16 rules = caseSixteen(chars, before(at, chars), lanesLater<1>(chars, then),
                                              lanesLater<2>(chars, then));
            noted.add(laneBits(rules) >> (i - at) << (i - at), at);
            storeWidened(chars, out + at);
            i = at + 16;
        }
    } else if (n > 0) {
        std::uint8_t in[19];
        in[0] = ' ';
        std::memcpy(in + 1, s, size_t(n));
        std::fill(in + 1 + n, in + 19, std::uint8_t(' '));
        Bytes16 chars = loadLanes<Bytes16>(in + 1);
        const Bytes16 rules = caseSixteen(chars, loadLanes<Bytes16>(in), loadLanes<Bytes16>(in + 2),
                                          loadLanes<Bytes16>(in + 3));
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

