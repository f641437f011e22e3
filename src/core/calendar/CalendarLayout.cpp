#include "core/calendar/CalendarLayout.h"

namespace varnolt {

bool CalendarLayout::checkLength(QByteArrayView text, QString *why)
{
    qsizetype lineNumber = 0;
    qsizetype contentStart = 1; // the line number where the content line began
    qsizetype length = 0;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype newline = text.indexOf('\n', pos);
        const qsizetype next = newline < 0 ? text.size() : newline + 1;
        if (newline < 0)
            newline = text.size();
        ++lineNumber;
        const bool continuation = text[pos] == ' ' || text[pos] == '\t';
        if (!continuation) {
            contentStart = lineNumber;
            length = 0;
        }
        const qsizetype lineEnd = newline > pos && text[newline - 1] == '\r' ? newline - 1 : newline;
        length += lineEnd - pos - (continuation ? 1 : 0);
        if (length > MaxLineBytes) {
            if (why) {
                *why = QStringLiteral("Its line %1 is longer than %2 KB, too long for this program\u2019s calendar.")
                           .arg(contentStart)
                           .arg(MaxLineBytes / 1024);
            }
            return false;
        }
        pos = next;
    }
    return true;
}

} // namespace varnolt
