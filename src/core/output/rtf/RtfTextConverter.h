#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace varnolt {

// Conversions between Unicode text and the character sets an RTF document can declare, named
// by the numbers the RTF states carry (the Mac OS base encoding values): 0 Mac Roman,
// 256 Unicode, 1280 Windows Latin 1, and the DOS and Windows code pages that
// RtfState::setEncoding knows. Mac Roman uses the program's own table; the code pages go
// through the C library's iconv.
namespace RtfTextConverter {

constexpr int MacRoman = 0;
constexpr int Unicode = 256;
constexpr int WindowsLatin1 = 1280;

// bytes, in the encoding, as text; a byte that does not start a character of the set (or
// ends the bytes half way through one) becomes U+FFFD. Nothing when there is no converter.
// Bytes in the Unicode encoding are read as UTF-8.
std::optional<QString> toUnicode(QByteArrayView bytes, int encoding);

// text as the encoding can hold it: every character the set lacks becomes "?". Nothing when
// there is no converter.
std::optional<QString> restrictTo(QStringView text, int encoding);

} // namespace RtfTextConverter
} // namespace varnolt
