#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>

namespace varnolt {

// Case folding of titles as the rows keep them: a title outside ASCII keeps its folded text
// (QString::toCaseFolded()); an ASCII title is its own folded text once A–Z are lowered, which
// readers do as they go (see ReleaseRows::foldKey).

// A–Z lowered, every other code unit as it is.
inline char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
}

// Whether every unit is ASCII, so that lowering A–Z folds the text (and its bytes are its
// characters). One OR over the whole text, without a branch per unit: most titles are ASCII.
inline bool isAscii(QStringView text)
{
    char16_t any = 0;
    for (const QChar c : text)
        any |= c.unicode();
    return any < 0x80;
}

inline bool isAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Two fold keys (foldKey()) compared as their folded texts, from unit `from` on (the units
// before it being equal): below, equal or above zero. A shorter text that the longer one
// starts with comes first.
inline int compareFolded(QStringView a, QStringView b, qsizetype from = 0)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = from; i < n; ++i) {
        const char16_t x = foldAscii(a[i].unicode());
        const char16_t y = foldAscii(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace varnolt
