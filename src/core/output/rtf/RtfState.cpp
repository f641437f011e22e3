/*
 * Turns the escapes of an RTF run into text in the style's character sets. setEncoding picks the
 * source set from a control word, and decode, decodeBytes and decodeUnicode convert through
 * RtfTextConverter. With encoding 1 or more, each decoder then narrows its text to nativeencoding;
 * below 1, text comes back without that step. The decoders read both fields, so setEncoding must
 * run before the escapes it governs.
 */
#include "core/output/rtf/RtfState.h"

#include "core/output/rtf/RtfTextConverter.h"

namespace varnolt {

namespace {

bool is(QByteArrayView word, const char *name)
{
    // Letter case is ignored, so "ANSI" selects the same set as "ansi".
    return word.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

// The base encoding value of a DOS or Windows code page; 0 when it is not one of these.
int codePageEncoding(int codePage)
{
    switch (codePage) {
    case 860: return 1045;
    case 862: return 1047;
    case 863: return 1048;
    case 864: return 1049;
    case 865: return 1050;
    case 866: return 1051;
    case 874: return 1053;
    case 932: return 1056;
    case 936: return 1057;
    case 949: return 1058;
    case 950: return 1059;
    case 1250: return 1281;
    case 1251: return 1282;
    case 1252: return 1280;
    case 1253: return 1283;
    case 1254: return 1284;
    case 1255: return 1285;
    case 1256: return 1286;
    case 1257: return 1287;
    case 1258: return 1288;
    case 1361: return 1296;
    default: return 0;
    }
}

} // namespace

void RtfState::setPlain()
{
    bold = false;
    italic = false;
    underline = false;
    outline = false;
    shadow = false;
    capitals = false;
    smallcapitals = false;
    expanded = 0.0;
}

void RtfState::setEncoding(QByteArrayView word, int parameter)
{
    if (is(word, "mac")) {
        encoding = RtfTextConverter::MacRoman;
    } else if (is(word, "ansi") || is(word, "pc") || is(word, "pca")) {
        encoding = RtfTextConverter::WindowsLatin1;
    } else if (is(word, "ansicp")) {
        // A code page missing from the table gives 0 and leaves the encoding unchanged instead of
        // switching to Mac Roman, whose number is also 0.
        if (const int e = codePageEncoding(parameter))
            encoding = e;
    } else if (is(word, "fcharset")) {
        // Only charsets 0, 77 and 136 change the encoding; other values are ignored.
        if (parameter == 0)
            encoding = RtfTextConverter::WindowsLatin1;
        else if (parameter == 77)
            encoding = RtfTextConverter::MacRoman;
        else if (parameter == 136)
            encoding = 2563; // Big 5
    }
}

QString RtfState::decode(int code) const
{
    // Codes outside 0 to 255 give empty text rather than a wrapped char.
    if (code < 0 || code > 255)
        return {};
    const char byte = char(code);
    return decodeBytes(QByteArrayView(&byte, 1));
}

QString RtfState::decodeBytes(QByteArrayView bytes) const
{
    // The Mac Roman conversion always yields text, so its optional is dereferenced unchecked.
    if (encoding < 1)
        return *RtfTextConverter::toUnicode(bytes, RtfTextConverter::MacRoman);
    const std::optional<QString> text = RtfTextConverter::toUnicode(bytes, encoding);
    if (!text)
        return {};
    // A nativeencoding without a converter also gives empty text.
    return RtfTextConverter::restrictTo(*text, nativeencoding).value_or(QString());
}

QString RtfState::decodeUnicode(int code) const
{
    // RTF writes code units above 32767 as negative numbers.
    const qint64 unit = code < 0 ? qint64(code) + 65536 : code;
    const char32_t c = unit >= 0 && unit <= 0x10FFFF ? char32_t(unit) : char32_t(0xFFFD);
    // A surrogate half stays itself (fromUcs4 would replace it) so that the caller can pair it.
    const QString text = c > 0xFFFF ? QString::fromUcs4(&c, 1) : QString(QChar(char16_t(c)));
    if (encoding < 1)
        return text;
    return RtfTextConverter::restrictTo(text, nativeencoding).value_or(QString());
}

} // namespace varnolt
