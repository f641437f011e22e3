#include "core/mail/MimeEncoding.h"

#include <QList>

namespace varnolt::MimeEncoding {

namespace {

constexpr int MaxEncodedLine = 76;
constexpr int FoldAt = 78;
// The hard limit of a header line without its CRLF (RFC 5322).
constexpr int MaxHeaderLine = 998;
// Bytes of UTF-8 per encoded word: 39 bytes are 52 Base64 characters, so that a word with its
// "=?UTF-8?B?" and "?=" stays well inside the 75 characters RFC 2047 allows.
constexpr int WordBytes = 39;

QString withoutControls(const QString &text)
{
    QString clean = text;
    for (QChar &c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return clean;
}

bool isPrintableAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    // A literal "=?" could be taken for the start of an encoded word.
    return !text.contains(QStringLiteral("=?"));
}

// The text as encoded words, each holding whole characters, separated by folding blanks.
QByteArray encodedWords(const QString &text)
{
    QByteArray result;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (const char32_t codePoint : text.toUcs4()) {
        const QByteArray bytes = QStringView(QChar::fromUcs4(codePoint)).toUtf8();
        if (chunk.size() + bytes.size() > WordBytes)
            flush();
        chunk += bytes;
    }
    flush();
    return result;
}

bool isAtomText(const QString &text)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (QChar c : text) {
        if (specials.contains(c))
            return false;
    }
    return true;
}

} // namespace

QByteArray quotedPrintableLine(const QByteArray &line)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(line.size() + line.size() / 8);
    int lineLength = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i == line.size() - 1;
        char encoded[3];
        int length = 1;
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=')
                             || ((byte == ' ' || byte == '\t') && !last);
        if (literal) {
            encoded[0] = char(byte);
        } else {
            encoded[0] = '=';
            encoded[1] = hex[byte >> 4];
            encoded[2] = hex[byte & 0xF];
            length = 3;
        }
        // Leave room for the "=" of a soft line break.
        if (lineLength + length > MaxEncodedLine - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out.append(encoded, length);
        lineLength += length;
    }
    return out;
}

QByteArray quotedPrintableBody(const QString &text)
{
    QByteArray body;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        body += quotedPrintableLine(QStringView(text).sliced(start, end - start).toUtf8());
        body += "\r\n";
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return body;
}

QByteArray headerText(const QString &text, int headerNameLength)
{
    const QString clean = withoutControls(text);
    if (!isPrintableAscii(clean))
        return encodedWords(clean);

    // Fold before a blank when the line would grow past 78 characters; a word longer than
    // that stays whole, unless no line could hold it: then the whole text goes as encoded
    // words, which fold anywhere.
    const QStringList words = clean.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if ((i == 0 ? headerNameLength : 1) + words[i].size() > MaxHeaderLine)
            return encodedWords(clean);
    }
    QByteArray result;
    int lineLength = headerNameLength;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray word = words[i].toLatin1();
        if (i == 0) {
            result += word;
            lineLength += int(word.size());
        } else if (!word.isEmpty() && lineLength + 1 + word.size() > FoldAt && lineLength > 1) {
            result += "\r\n " + word;
            lineLength = 1 + int(word.size());
        } else {
            result += ' ' + word;
            lineLength += 1 + int(word.size());
        }
    }
    return result;
}

QByteArray displayName(const QString &name)
{
    const QString clean = withoutControls(name);
    if (!isPrintableAscii(clean))
        return encodedWords(clean);
    // A name no header line could hold goes as encoded words, which fold.
    if (clean.size() > MaxHeaderLine / 2)
        return encodedWords(clean);
    if (isAtomText(clean))
        return clean.toLatin1();
    QByteArray quoted = "\"";
    for (QChar c : clean) {
        if (c == u'"' || c == u'\\')
            quoted += '\\';
        quoted += char(c.unicode());
    }
    return quoted + '"';
}

} // namespace varnolt::MimeEncoding
