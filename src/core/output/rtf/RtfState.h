#pragma once

#include "core/output/rtf/RgbColor.h"

#include <QByteArrayView>
#include <QString>

namespace varnolt {

// One style of text as it travels between a styled field and an RtfTarget. A new state has
// font "System", 12 points, black text, left alignment, every flag off and the encodings 0.
//
// The encodings serve reading: `encoding` is the character set of the bytes a document's
// escapes stand for, `nativeencoding` the set the decoded text must fit, both as the numbers
// of RtfTextConverter (0 Mac Roman, 256 Unicode, 1280 Windows Latin 1, ...).
struct RtfState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font = QStringLiteral("System");
    double textsize = 12.0;
    bool outline = false;
    bool shadow = false;
    RgbColor foregroundcolor;
    RgbColor backgroundcolor; // applied nowhere; black in a new state
    double expanded = 0.0;    // extra spacing in points: 3 extended, -3 condensed, 0 normal
    int encoding = 0;
    bool capitals = false;      // applied to the text when it is imported into a field
    bool smallcapitals = false; // likewise; wins over capitals
    int alignment = 1;          // 0 default (written as left), 1 left, 2 centred, 3 right, 4 justified
    int nativeencoding = 0;

    // Turns off bold, italic, underline, outline, shadow, capitals and small capitals and
    // resets the spacing; font, size, colours, alignment and encodings stay.
    void setPlain();
    // An independent copy.
    RtfState clone() const { return *this; }

    // Sets `encoding` from a character-set control word (without its backslash, any letter
    // case) and its parameter: "mac" Mac Roman; "ansi", "pc", "pca" Windows Latin 1;
    // "ansicp" with a DOS or Windows code page; "fcharset" 0, 77 or 136. Any other word or
    // value leaves it as it was.
    void setEncoding(QByteArrayView word, int parameter);

    // The character a byte escape (\'xx) stands for: with `encoding` below 1 the Mac Roman
    // character of the code, unconverted; otherwise the code's character in `encoding`, made
    // to fit `nativeencoding` ("?" for a character that set lacks). "" when there is no
    // converter or the code is not a byte.
    QString decode(int code) const;
    // The same for a run of bytes, which is how multi-byte sets (Shift JIS, Big 5, ...) must be
    // read; a byte that does not form a character gives U+FFFD.
    QString decodeBytes(QByteArrayView bytes) const;
    // The character of a Unicode escape (\uN). N may be the signed 16-bit form RTF writes
    // (-10179 is U+D83D); a surrogate half comes back alone for the caller to pair, and a
    // number outside Unicode gives U+FFFD. With `encoding` below 1 the character is returned
    // as it is, otherwise made to fit `nativeencoding`; "" when there is no converter.
    QString decodeUnicode(int code) const;

    friend bool operator==(const RtfState &, const RtfState &) = default;
};

} // namespace varnolt
