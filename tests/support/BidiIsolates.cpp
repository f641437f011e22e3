/*
 * Marks each UTF-16 unit that lies outside every bidi isolate by counting the isolates open at it,
 * then keeps only those units.
 */
#include "support/BidiIsolates.h"

namespace varnolt::test {

QList<bool> outsideIsolatesMask(const QString &text)
{
    QList<bool> outside;
    outside.reserve(text.size());
    int open = 0;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirB: // a paragraph's end closes every isolate
            open = 0;
            outside << true;
            continue;
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++open;
            outside << false;
            continue;
        // An unmatched pop falls through with open at 0, so it counts as outside: "a", RLI, "b",
        // PDI, "c" gives true, false, false, false, true, and the kept text is "ac".
        case QChar::DirPDI:
            if (open > 0) {
                --open;
                outside << false;
                continue;
            }
            break;
        default:
            break;
        }
        outside << (open == 0);
    }
    return outside;
}

QString outsideIsolates(const QString &text)
{
    const QList<bool> outside = outsideIsolatesMask(text);
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (outside[i])
            kept += text[i];
    return kept;
}

} // namespace varnolt::test
