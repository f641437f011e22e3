/*
 * Finds a cut point that keeps a limit without splitting a character, by stepping back over UTF-8
 * continuation bytes or forward by surrogate pairs.
 */
#include "core/platform/TextCut.h"

namespace varnolt {

namespace {

bool isContinuation(char c)
{
    return (quint8(c) & 0xC0) == 0x80;
}

} // namespace

qsizetype utf8CutLength(QByteArrayView utf8, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return 0;
    if (utf8.size() <= maxBytes)
        return utf8.size();
    // A UTF-8 character has at most three bytes after its first.
    for (qsizetype keep = maxBytes; keep >= 0 && keep >= maxBytes - 3; --keep) {
        // A byte that is not a continuation starts a character, so cutting before it parts none:
        // maxBytes 4 with a three-byte character at bytes 2 to 4 returns 2.
        if (!isContinuation(utf8[keep]))
            return keep;
    }
    return maxBytes;
}

QString leftCharacters(const QString &text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype characters = 0; characters < count && units < text.size(); ++characters) {
        // A lone high surrogate counts as one character.
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size()
                          && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.first(units);
}

} // namespace varnolt
