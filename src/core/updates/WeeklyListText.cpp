/*
 * Checks a downloaded list body in order: size, NUL bytes, the first " week: " in any case, then
 * an item line after that marker. The stored text is the prefix followed by every byte after the
 * marker, with a line end appended when none closes it.
 */
#include "core/updates/WeeklyListText.h"

namespace varnolt::WeeklyListText {

namespace {

qsizetype indexOfWeekMarker(const QByteArray &body)
{
    static const QByteArray marker = QByteArrayLiteral(" week: ");
    // ASCII case folding keeps every other byte as it is, so positions stay the same.
    return body.toLower().indexOf(marker);
}

// An item line is a code, a tab and a non-empty title.
bool hasItemLine(QByteArrayView text)
{
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = lineStart;
        // Either "\r" or "\n" ends a line; a "\r\n" pair yields an empty line between them, which
        // holds no tab.
        while (lineEnd < text.size() && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        const QByteArrayView line = text.sliced(lineStart, lineEnd - lineStart);
        const qsizetype tab = line.indexOf('\t');
        // tab > 0 requires a non-empty code, and the character after the tab must exist and must
        // not be a second tab.
        if (tab > 0 && tab + 1 < line.size() && line[tab + 1] != '\t')
            return true;
        lineStart = lineEnd + 1;
    }
    return false;
}

} // namespace

Result fromBody(const QByteArray &body, const char *prefix)
{
    Result result;
    if (body.size() > MaxListBytes) {
        result.error = QStringLiteral("The list file is too large to be a weekly list.");
        return result;
    }
    if (body.contains('\0')) {
        result.error = QStringLiteral("The list file is not a text file.");
        return result;
    }
    const qsizetype marker = indexOfWeekMarker(body);
    if (marker < 0) {
        result.error = QStringLiteral("The list file has no week date line.");
        return result;
    }
    // 7 is the length of " week: ". "X Week: 12\nA1\tT" keeps "12\nA1\tT" and is stored as
    // "Shipping This Week: 12\nA1\tT\n".
    const QByteArrayView rest = QByteArrayView(body).sliced(marker + 7);
    if (!hasItemLine(rest)) {
        result.error = QStringLiteral("The list file holds no releases.");
        return result;
    }
    result.text = QByteArray(prefix) + rest.toByteArray();
    if (!result.text.endsWith('\n') && !result.text.endsWith('\r'))
        result.text += '\n';
    return result;
}

} // namespace varnolt::WeeklyListText
